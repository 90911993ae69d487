#pragma once

#include "engine/line_splitter.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

// The tool's output lines for the handler that reads them; empty lines are dropped. A line
// longer than the bound keeps only its beginning.
class ToolLines {
public:
    using LineHandler = std::function<void(std::string_view line)>;

    static constexpr std::size_t MaxLineBytes = 4096;

    explicit ToolLines(LineHandler handler) : m_handler(std::move(handler)) {}
    ToolLines(const ToolLines&) = delete;
    ToolLines& operator=(const ToolLines&) = delete;

    // Output text not yet cut into lines, for a reader of its own, as it arrives in pieces of
    // any size.
    void feed(const char* bytes, std::size_t count) { m_lines.feed(bytes, count); }
    // Hands over an unfinished last line, once the output has ended.
    void flush() { m_lines.flush(); }
    void clear() { m_lines.clear(); }
    // A line from a splitter shared with other readers.
    void take(const OutputLine& line);

private:
    LineHandler m_handler;
    LineSplitter m_lines{MaxLineBytes, [this](const OutputLine& line) { take(line); }};
};

} // namespace engine
