/*
 * Packs a colour into 32 bits, with red in the low byte, then green, then blue, and reads the
 * parts back. A top byte of exactly 0x80 marks a system colour, whose low byte is its index.
 */
#pragma once

#include <cstdint>

namespace common {

// 0x00BBGGRR; 0x800000nn names the system colour with index nn.
using Colour = std::uint32_t;

inline constexpr Colour SystemColourFlag = 0x80000000u;

inline constexpr bool isSystemColour(Colour c) { return (c & 0xFF000000u) == SystemColourFlag; }
// On a system colour, redOf gives the same byte as this index, so test isSystemColour before
// reading parts.
inline constexpr int systemColourIndex(Colour c) { return static_cast<int>(c & 0xFFu); }

inline constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFFu); }
inline constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFFu); }
inline constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFFu); }

inline constexpr Colour rgb(int r, int g, int b) {
    // Each part is masked to 8 bits, so rgb(256, 0, 0) wraps to 0.
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

namespace syscolour {
inline constexpr Colour Desktop = 0x80000001u;
inline constexpr Colour ButtonFace = 0x8000000Fu;
inline constexpr Colour ButtonShadow = 0x80000010u;
inline constexpr Colour ButtonHighlight = 0x80000014u;
inline constexpr Colour DarkShadow3D = 0x80000015u;
} // namespace syscolour

} // namespace common
