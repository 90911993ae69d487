#pragma once

#include <optional>
#include <string_view>

namespace engine {

// A source that ended well before the duration it states (a download cut short): the run
// converted what was there. The tool says so in a warning (common/tool_protocol.h).
struct SourceIncomplete {
    double convertedSeconds = 0;
    double statedSeconds = 0;
};

// Reads that warning line; nothing for any other line or one without both durations.
std::optional<SourceIncomplete> parseSourceIncompleteLine(std::string_view line);

} // namespace engine
