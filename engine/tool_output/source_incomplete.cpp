#include "engine/tool_output/source_incomplete.h"

#include "engine/tool_output/progress_line.h"

namespace engine {

namespace {

constexpr std::string_view Prefix = "warning:";
constexpr std::string_view Kind = "source-incomplete";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

void skipBlanks(std::string_view& text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
}

std::string_view takeWord(std::string_view& text) {
    std::size_t length = 0;
    while (length < text.size() && !isBlank(text[length]))
        ++length;
    const std::string_view word = text.substr(0, length);
    text.remove_prefix(length);
    return word;
}

} // namespace

std::optional<SourceIncomplete> parseSourceIncompleteLine(std::string_view line) {
    skipBlanks(line);
    if (!line.starts_with(Prefix))
        return std::nullopt;
    line.remove_prefix(Prefix.size());
    skipBlanks(line);
    if (takeWord(line) != Kind)
        return std::nullopt;

    std::optional<double> converted;
    std::optional<double> stated;
    while (true) {
        skipBlanks(line);
        if (line.empty())
            break;
        const std::string_view field = takeWord(line);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = field.substr(0, equals);
        const std::optional<double> seconds = parseClock(field.substr(equals + 1));
        if (key == "converted")
            converted = seconds;
        else if (key == "stated")
            stated = seconds;
    }
    if (!converted || !stated)
        return std::nullopt;
    return SourceIncomplete{*converted, *stated};
}

} // namespace engine
