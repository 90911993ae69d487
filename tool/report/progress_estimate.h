#pragma once

#include <cstdint>
#include <optional>

namespace tool {

// How far a running conversion is, in percent. Two measures: the position against the
// duration the input states, and the share of the input's bytes read. A stated duration can
// be wrong both ways (damaged headers, joined-up recordings), so the position counts only
// while it is within it, and the larger measure wins. Below 100 until the conversion ends;
// empty when neither measure is known.
std::optional<double> runningPercent(int64_t positionMicros, int64_t durationMicros,
                                     int64_t bytesRead, int64_t inputBytes);

} // namespace tool
