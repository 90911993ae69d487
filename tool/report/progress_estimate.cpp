/*
 * Combines the two measures of progress into one percent, capped at 99.9 while the conversion
 * runs.
 */
#include "report/progress_estimate.h"

#include <algorithm>

namespace tool {
namespace {

constexpr double highestWhileRunning = 99.9;

} // namespace

std::optional<double> runningPercent(int64_t positionMicros, int64_t durationMicros,
                                     int64_t bytesRead, int64_t inputBytes) {
    std::optional<double> share;
    // A position past the stated duration is ignored: at 50 s of a stated 40 s only the bytes
    // count, so 3 of 4 MB read gives 75.
    if (durationMicros > 0 && positionMicros <= durationMicros) {
        share = static_cast<double>(std::max<int64_t>(0, positionMicros)) / durationMicros;
    }
    if (inputBytes > 0 && bytesRead > 0) {
        const double read = std::min(1.0, static_cast<double>(bytesRead) / inputBytes);
        share = std::max(share.value_or(0.0), read);
    }
    if (!share) {
        return std::nullopt;
    }
    return std::min(highestWhileRunning, 100.0 * *share);
}

} // namespace tool
