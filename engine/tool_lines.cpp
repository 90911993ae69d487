/*
 * Cuts fed bytes into lines at CR or LF, hands each non-empty one to the handler, and drops bytes
 * past MaxLineBytes.
 */
#include "engine/tool_lines.h"

namespace engine {

void ToolLines::feed(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r')
            flush();
        else if (m_current.size() < MaxLineBytes)
            m_current.push_back(c);
    }
}

void ToolLines::flush() {
    if (m_current.empty())
        return;
    const std::string line = std::move(m_current);
    // Clearing makes the moved-from buffer certainly empty.
    m_current.clear();
    m_handler(line);
}

void ToolLines::clear() {
    m_current.clear();
}

} // namespace engine
