/*
 * Collects the log of one run. begin resets everything but the byte budget and records the command
 * line. addLine appends the tool's lines and drops the oldest once their size passes the budget.
 * end records the outcome, and text puts it all together.
 */
#include "engine/tool_output/run_log.h"

namespace engine {

void RunLog::begin(std::string commandLine) {
    *this = RunLog(m_budget);
    m_begun = true;
    m_commandLine = std::move(commandLine);
}

void RunLog::addLine(std::string_view line) {
    m_lines.emplace_back(line);
    // Each line is counted with its newline; a single line larger than the budget drops every
    // line, itself included.
    m_lineBytes += line.size() + 1;
    while (m_lineBytes > m_budget && !m_lines.empty()) {
        m_lineBytes -= m_lines.front().size() + 1;
        m_droppedBytes += m_lines.front().size() + 1;
        ++m_droppedLines;
        m_lines.pop_front();
    }
}

void RunLog::end(std::string outcome) {
    m_outcome = std::move(outcome);
}

std::string RunLog::text() const {
    if (!m_begun)
        return {};
    std::string text = m_commandLine.empty() ? "" : "Command line: " + m_commandLine + "\n";
    if (m_droppedLines > 0) {
        text.append("[").append(std::to_string(m_droppedLines)).append(" earlier lines (");
        text.append(std::to_string(m_droppedBytes))
            .append(" bytes) dropped to keep the log short]\n");
    }
    for (const std::string& line : m_lines)
        text += line + "\n";
    text += m_outcome.empty() ? "Running\n" : m_outcome + "\n";
    return text;
}

} // namespace engine
