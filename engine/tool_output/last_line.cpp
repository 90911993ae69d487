#include "engine/tool_output/last_line.h"

#include "common/tool_protocol.h"

#include <optional>
#include <string_view>

namespace engine {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::string trimmed(std::string_view line) {
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && isBlank(line[begin]))
        ++begin;
    while (end > begin && isBlank(line[end - 1]))
        --end;
    return std::string(line.substr(begin, end - begin));
}

// A line cut at the byte bound may end inside a UTF-8 character; drop that partial character.
void dropPartialCharacter(std::string& line) {
    std::size_t start = line.size();
    while (start > 0 && (static_cast<unsigned char>(line[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return;
    const auto lead = static_cast<unsigned char>(line[start - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (line.size() - (start - 1) < length)
        line.resize(start - 1);
}

// A line as this reader keeps it, trimmed; none when it is blank.
std::optional<std::string> keptText(const OutputLine& line) {
    const OutputLine kept = line.keptTo(LastLine::MaxLineBytes);
    std::string text = trimmed(kept.text);
    if (text.empty())
        return std::nullopt;
    if (kept.cut)
        dropPartialCharacter(text);
    return text;
}

} // namespace

void LastLine::take(const OutputLine& line) {
    if (std::optional<std::string> kept = keptText(line))
        m_last = std::move(*kept);
}

std::string failureReasonFrom(const std::string& lastLine) {
    const std::optional<std::string_view> reason =
        common::tool_protocol::afterMarker(lastLine, common::tool_protocol::marker::Error);
    // The marker as the tool writes it, a blank after it, and something more.
    if (reason && reason->size() > 1 && reason->front() == ' ')
        return trimmed(reason->substr(1));
    return lastLine;
}

} // namespace engine
