#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// One line of the tool's output as the splitter hands it on: its first bytes up to a bound,
// whether the line went on beyond them, and whether its end was seen (the unfinished last line
// handed on at the end of the output has none).
struct OutputLine {
    std::string_view text;
    bool cut = false;
    bool ended = true;

    // The line as a reader with a smaller bound keeps it: its first `bound` bytes, cut when it
    // was longer.
    OutputLine keptTo(std::size_t bound) const;
};

// Cuts the tool's output into lines as it arrives in pieces of any size, once for all its
// readers. A line ends at a line feed or a carriage return (a console progress line rewrites
// itself with the latter); empty lines are handed on too. A line keeps its first `maxLineBytes`
// bytes, which must be as many as the reader that keeps most of a line wants.
class LineSplitter {
public:
    using LineHandler = std::function<void(const OutputLine& line)>;

    LineSplitter(std::size_t maxLineBytes, LineHandler handler)
        : m_maxLineBytes(maxLineBytes), m_handler(std::move(handler)) {}

    void feed(const char* bytes, std::size_t count);
    // Hands on the unfinished last line, if any of it arrived, once the output has ended.
    void flush();
    void clear();

private:
    void handOn(bool ended);

    std::size_t m_maxLineBytes;
    LineHandler m_handler;
    std::string m_current;
    bool m_cut = false;
};

} // namespace engine
