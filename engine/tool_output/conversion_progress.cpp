/*
 * Formats times as clock text and folds each parsed progress report into the latest
 * ConversionProgress. ProgressTracker copies the reported fields and smooths the positive speeds
 * it is given. Once enough of those have come in, it estimates time left from the smoothed speed.
 * clear puts it back to its starting state for a new run.
 */
#include "engine/tool_output/conversion_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

std::string clockText(double seconds) {
    // Negative times show as 0:00; 59.6 rounds to 60 and shows as 1:00.
    const long long whole = std::llround(std::max(0.0, seconds));
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

void ProgressTracker::add(const ProgressSample& sample) {
    m_progress.convertedSeconds = sample.seconds;
    m_progress.durationSeconds = sample.durationSeconds;
    m_progress.percent = sample.percent;
    m_progress.speed = sample.speed;

    if (sample.speed && *sample.speed > 0) {
        // The first speed is taken as it is; after that, with weight 0.3, a smoothed 2.0 and a new
        // 4.0 give 2.6.
        m_smoothedSpeed = m_speedReports == 0
                              ? *sample.speed
                              : m_smoothedSpeed + SpeedWeight * (*sample.speed - m_smoothedSpeed);
        ++m_speedReports;
    }
    if (sample.durationSeconds && m_speedReports >= ReportsBeforeEstimate) {
        const double remaining = std::max(0.0, *sample.durationSeconds - sample.seconds);
        // The smoothed speed is positive here, since only positive speeds are counted: 120 s
        // remaining at speed 2.0 gives 60 s.
        m_progress.secondsLeft = remaining / m_smoothedSpeed;
    } else {
        m_progress.secondsLeft.reset();
    }
}

void ProgressTracker::clear() {
    *this = ProgressTracker{};
}

} // namespace engine
