#pragma once

#include "engine/tool_output/progress_line.h"

#include <optional>
#include <string>

namespace engine {

// How far a run has come, as the tool last reported it.
struct ConversionProgress {
    std::optional<double> percent; // unknown while the source's duration is
    double convertedSeconds = 0;   // media time converted so far
    std::optional<double> durationSeconds;
    std::optional<double> speed; // media seconds per second of work, as last reported
    // Estimated from a smoothed speed, so that one quick or slow stretch does not make it
    // jump; unknown until a few reports have come in, and while the duration is unknown.
    std::optional<double> secondsLeft;
};

// "0:12", "12:05", "1:02:03": a time in whole seconds as people read it.
std::string clockText(double seconds);

// Turns the tool's progress reports into a ConversionProgress.
class ProgressTracker {
public:
    void add(const ProgressSample& sample);
    void clear();
    const ConversionProgress& progress() const { return m_progress; }

    // Reports with a speed needed before time left is estimated: the first ones of a run
    // measure the tool's start more than its pace.
    static constexpr int ReportsBeforeEstimate = 3;
    // Weight of the newest speed in the smoothed one.
    static constexpr double SpeedWeight = 0.3;

private:
    ConversionProgress m_progress;
    int m_speedReports = 0;
    double m_smoothedSpeed = 0;
};

} // namespace engine
