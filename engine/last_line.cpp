/*
 * Cuts fed bytes into lines at CR or LF, keeping at most MaxLineBytes of each, and remembers the
 * last non-blank one trimmed of blanks; text() prefers the unfinished current line whenever it
 * holds anything.
 */
#include "engine/last_line.h"

namespace engine {

namespace {

constexpr std::size_t MaxLineBytes = 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::string trimmed(const std::string& line) {
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && isBlank(line[begin]))
        ++begin;
    while (end > begin && isBlank(line[end - 1]))
        --end;
    return line.substr(begin, end - begin);
}

// A line cut at the byte bound may end inside a UTF-8 character; drop that partial character.
void dropPartialCharacter(std::string& line) {
    std::size_t start = line.size();
    // Walks back over continuation bytes to the lead byte: for a line ending E2 82, start stops
    // after E2, whose sequence needs 3 bytes while only 2 are present, so both are dropped.
    while (start > 0 && (static_cast<unsigned char>(line[start - 1]) & 0xC0) == 0x80)
        --start;
    // A line of continuation bytes only has no lead byte and is left whole.
    if (start == 0)
        return;
    const auto lead = static_cast<unsigned char>(line[start - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (line.size() - (start - 1) < length)
        line.resize(start - 1);
}

} // namespace

void LastLine::feed(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        // A CR LF pair ends one line and then an empty one, which endLine ignores, so the last
        // line is kept.
        if (c == '\n' || c == '\r')
            endLine();
        else if (m_current.size() < MaxLineBytes)
            m_current.push_back(c);
        else
            m_currentCut = true;
    }
}

std::string LastLine::text() const {
    const std::string current = trimmed(m_current);
    if (current.empty())
        return m_last;
    if (!m_currentCut)
        return current;
    std::string cut = current;
    dropPartialCharacter(cut);
    return cut;
}

void LastLine::clear() {
    m_current.clear();
    m_currentCut = false;
    m_last.clear();
}

void LastLine::endLine() {
    std::string line = trimmed(m_current);
    if (!line.empty()) {
        if (m_currentCut)
            dropPartialCharacter(line);
        m_last = std::move(line);
    }
    m_current.clear();
    m_currentCut = false;
}

std::string failureReasonFrom(const std::string& lastLine) {
    static const std::string Marker = "error: ";
    // The text after the marker must not be empty: "error: " alone comes back unchanged, while
    // "error: disk full" gives "disk full".
    if (lastLine.size() > Marker.size() && lastLine.compare(0, Marker.size(), Marker) == 0)
        return trimmed(lastLine.substr(Marker.size()));
    return lastLine;
}

} // namespace engine
