#pragma once

#include "engine/tool_output/line_splitter.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

namespace engine {

// The tool's output lines for the handler that reads them; empty lines are dropped. A line
// longer than the bound keeps only its beginning.
class ToolLines {
public:
    using LineHandler = std::function<void(std::string_view line)>;

    static constexpr std::size_t MaxLineBytes = 4096;

    explicit ToolLines(LineHandler handler) : m_handler(std::move(handler)) {}

    // A line from the splitter shared by the readers of the output.
    void take(const OutputLine& line);

private:
    LineHandler m_handler;
};

} // namespace engine
