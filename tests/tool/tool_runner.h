#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tool_test {

struct ToolRun {
    int exitCode = -1;
    int signal = 0;
    // Still running at its time limit, and killed.
    bool timedOut = false;
    std::string output;
    std::vector<std::string> lines() const;
    std::string lastLine() const;
};

// Runs brevox.dll with the arguments, standard input closed and standard output and error on
// one pipe, as the engine starts it; waits for the end.
ToolRun runTool(const std::vector<std::string>& arguments);

// The conversion as the engine asks for it: -i "SRC", -y, the options (blank-separated words),
// the destination.
std::vector<std::string> conversionArguments(const std::filesystem::path& input,
                                             const std::string& options,
                                             const std::filesystem::path& output);
ToolRun runConversion(const std::filesystem::path& input, const std::string& options,
                      const std::filesystem::path& output);

// The output lines that start with prefix.
int countLines(const ToolRun& run, const std::string& prefix);

// A started tool that the test can signal while it runs.
class RunningTool {
public:
    explicit RunningTool(const std::vector<std::string>& arguments);
    ~RunningTool();
    RunningTool(const RunningTool&) = delete;
    RunningTool& operator=(const RunningTool&) = delete;

    // Reads output until a line starting with prefix arrives; false at end of output.
    bool waitForLine(const std::string& prefix);
    // What the tool has printed so far, as far as it has been read.
    const std::string& outputSoFar() const { return m_output; }
    void signal(int number);
    void closeOutput();
    ToolRun finish();
    // As finish(), but a tool still running after limit is killed and reported as timed out.
    ToolRun finishWithin(std::chrono::milliseconds limit);

private:
    int m_pid = -1;
    int m_readEnd = -1;
    std::string m_output;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Files in the folder whose names end in ".part".
std::vector<std::filesystem::path> partFiles(const std::filesystem::path& folder);

} // namespace tool_test
