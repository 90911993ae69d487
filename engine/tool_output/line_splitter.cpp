/*
 * Splits incoming bytes into lines and passes each to the handler as a view of the splitter's own
 * buffer. That buffer is cleared as soon as the handler returns, so the view is valid only during
 * the call.
 */
#include "engine/tool_output/line_splitter.h"

#include <algorithm>

namespace engine {

OutputLine OutputLine::keptTo(std::size_t bound) const {
    return {text.substr(0, std::min(bound, text.size())), cut || text.size() > bound, ended};
}

void LineSplitter::feed(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        // A CRLF pair ends one line and then hands on an empty one.
        if (c == '\n' || c == '\r')
            handOn(true);
        else if (m_current.size() < m_maxLineBytes)
            m_current.push_back(c);
        else
            m_cut = true;
    }
}

void LineSplitter::flush() {
    if (!m_current.empty())
        handOn(false);
}

void LineSplitter::clear() {
    m_current.clear();
    m_cut = false;
}

void LineSplitter::handOn(bool ended) {
    m_handler({m_current, m_cut, ended});
    clear();
}

} // namespace engine
