#pragma once

#include <optional>
#include <string_view>

namespace engine {

// One progress line of the tool (its format is in common/tool_protocol.h). A field the tool
// gives as unknown, or leaves out, is unknown.
struct ProgressSample {
    double seconds = 0; // media time converted so far
    std::optional<double> durationSeconds;
    std::optional<double> percent;
    std::optional<double> speed; // media seconds per second of work
};

// Reads a progress line; nothing for any other line or one without a usable time.
// Blanks around fields and around '=' do not matter.
std::optional<ProgressSample> parseProgressLine(std::string_view line);

// "HH:MM:SS.ff", "MM:SS" or plain seconds; nothing for anything else or a negative time.
std::optional<double> parseClock(std::string_view text);

} // namespace engine
