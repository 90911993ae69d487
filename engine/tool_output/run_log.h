#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

// The log of one run: the command line, what the tool printed and how the run ended.
// The tool's lines are bounded: past the bound the oldest go, and the log says how many.
class RunLog {
public:
    explicit RunLog(std::size_t lineBudgetBytes = DefaultBudgetBytes) : m_budget(lineBudgetBytes) {}

    void begin(std::string commandLine);
    void addLine(std::string_view line);
    void end(std::string outcome);

    // The whole log as text, one item a line; empty before the first run.
    std::string text() const;

    static constexpr std::size_t DefaultBudgetBytes = 256 * 1024;

private:
    std::size_t m_budget;
    bool m_begun = false;
    std::string m_commandLine;
    std::deque<std::string> m_lines;
    std::size_t m_lineBytes = 0;
    std::size_t m_droppedLines = 0;
    std::size_t m_droppedBytes = 0;
    std::string m_outcome;
};

} // namespace engine
