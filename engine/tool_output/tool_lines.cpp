/*
 * Hands each non-empty splitter line to the handler, cut to MaxLineBytes.
 */
#include "engine/tool_output/tool_lines.h"

namespace engine {

void ToolLines::take(const OutputLine& line) {
    if (!line.text.empty())
        m_handler(line.keptTo(MaxLineBytes).text);
}

} // namespace engine
