#include "engine/tool_output/source_incomplete.h"

#include "common/tool_protocol.h"
#include "engine/tool_output/line_fields.h"
#include "engine/tool_output/progress_line.h"

namespace engine {

namespace {

namespace protocol = common::tool_protocol;

} // namespace

// Reads the tool's warning that a source ended before its stated duration. After the warning
// marker, the first word must be the source-incomplete key, and every word after it must be a
// key=value pair. The converted and stated values are read as clock times, and the line counts
// only when both of them are read.
std::optional<SourceIncomplete> parseSourceIncompleteLine(std::string_view line) {
    skipBlanks(line);
    const std::optional<std::string_view> warning =
        protocol::afterMarker(line, protocol::marker::Warning);
    if (!warning)
        return std::nullopt;
    line = *warning;
    skipBlanks(line);
    if (takeWord(line) != protocol::SourceIncomplete)
        return std::nullopt;

    std::optional<double> converted;
    std::optional<double> stated;
    while (true) {
        skipBlanks(line);
        if (line.empty())
            break;
        const std::string_view field = takeWord(line);
        const std::size_t equals = field.find('=');
        // A word without '=' rejects the line; an unreadable time leaves that value unknown unless
        // a later field gives it.
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = field.substr(0, equals);
        const std::optional<double> seconds = parseClock(field.substr(equals + 1));
        if (key == protocol::field::Converted)
            converted = seconds;
        else if (key == protocol::field::Stated)
            stated = seconds;
    }
    if (!converted || !stated)
        return std::nullopt;
    return SourceIncomplete{*converted, *stated};
}

} // namespace engine
