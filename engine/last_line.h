#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Follows a stream of output text and remembers its last non-blank line, so that a failed
// run can say why. Lines end at a line feed or a carriage return (progress lines rewrite
// themselves with the latter); a very long line is kept only up to a bound.
class LastLine {
public:
    void feed(const char* bytes, std::size_t count);
    // The last non-blank line, including an unfinished one at the end, trimmed.
    std::string text() const;
    void clear();

private:
    void endLine();

    std::string m_current;
    bool m_currentCut = false;
    std::string m_last;
};

// The reason a failed run gives: the tool ends a failure with "error: <reason>"; the window
// puts its own words before the reason, so the marker is dropped. Other lines stay as they are.
std::string failureReasonFrom(const std::string& lastLine);

} // namespace engine
