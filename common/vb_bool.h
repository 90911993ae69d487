#pragma once

#include <cstdint>

namespace common {

// Booleans the system stores, passes or saves are 16 bits: -1 is True, 0 is False.
using VbBool = std::int16_t;

inline constexpr VbBool VbTrue = -1;
inline constexpr VbBool VbFalse = 0;

inline constexpr VbBool toVbBool(bool value) { return value ? VbTrue : VbFalse; }

// Settings that count "only when True" test for exactly -1, never for non-zero.
inline constexpr bool isExactlyTrue(VbBool value) { return value == VbTrue; }

} // namespace common
