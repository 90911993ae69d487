#pragma once

#include "engine/line_splitter.h"

#include <cstddef>
#include <string>

namespace engine {

// Follows the lines of a stream of output text and remembers the last non-blank one, so that a
// failed run can say why. A very long line is kept only up to a bound.
class LastLine {
public:
    static constexpr std::size_t MaxLineBytes = 1024;

    LastLine() = default;
    LastLine(const LastLine&) = delete;
    LastLine& operator=(const LastLine&) = delete;

    // Output text not yet cut into lines, for a reader of its own.
    void feed(const char* bytes, std::size_t count) { m_lines.feed(bytes, count); }
    // A line from a splitter shared with other readers.
    void take(const OutputLine& line);
    // The last non-blank line, including an unfinished one at the end of what was fed, trimmed.
    std::string text() const;
    void clear();

private:
    LineSplitter m_lines{MaxLineBytes, [this](const OutputLine& line) { take(line); }};
    std::string m_last;
};

// The reason a failed run gives: the tool ends a failure with "error: <reason>"; the window
// puts its own words before the reason, so the marker is dropped. Other lines stay as they are.
std::string failureReasonFrom(const std::string& lastLine);

} // namespace engine
