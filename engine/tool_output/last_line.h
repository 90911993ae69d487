#pragma once

#include "engine/tool_output/line_splitter.h"

#include <cstddef>
#include <string>

namespace engine {

// Follows the tool's output lines and remembers the last non-blank one, so that a failed run
// can say why. A very long line is kept only up to a bound.
class LastLine {
public:
    static constexpr std::size_t MaxLineBytes = 1024;

    // A line from the splitter shared by the readers of the output; an unfinished last line
    // counts once the splitter has handed it on at the end of the output.
    void take(const OutputLine& line);
    // The last non-blank line taken, trimmed.
    const std::string& text() const { return m_last; }
    void clear() { m_last.clear(); }

private:
    std::string m_last;
};

// The reason a failed run gives: the tool ends a failure with its error line; the window
// puts its own words before the reason, so the marker is dropped. Other lines stay as they are.
std::string failureReasonFrom(const std::string& lastLine);

} // namespace engine
