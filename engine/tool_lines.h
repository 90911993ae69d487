#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Cuts the tool's output into lines as it arrives in pieces of any size. A line ends at a
// line feed or a carriage return (a console progress line rewrites itself with the latter);
// empty lines are dropped. A line longer than the bound keeps only its beginning.
class ToolLines {
public:
    using LineHandler = std::function<void(std::string_view line)>;

    explicit ToolLines(LineHandler handler) : m_handler(std::move(handler)) {}

    void feed(const char* bytes, std::size_t count);
    // Hands over an unfinished last line, once the output has ended.
    void flush();
    void clear();

    static constexpr std::size_t MaxLineBytes = 4096;

private:
    LineHandler m_handler;
    std::string m_current;
};

} // namespace engine
