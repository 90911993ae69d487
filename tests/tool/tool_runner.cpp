/*
 * Starts the tool as a child process with its standard output and error on one pipe, and gathers
 * what it prints and how it ended. RunningTool owns the child's pid and the pipe's read end.
 * waitForLine reads into m_output until a wanted line arrives, and the test may then signal the
 * child or close the pipe. After that, finish or finishWithin reads the rest, reaps the child and
 * copies the buffer into a ToolRun. runTool and runConversion do all of this in one call, while
 * TempFolder and partFiles give tests a scratch folder and a way to find leftover ".part" files in
 * it.
 */
#include "tool_runner.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tool_test {
namespace {

// Both pipe ends are close-on-exec so neither leaks into the child; the dup2 copies on descriptors
// 1 and 2 do not carry that flag, so the child keeps only those.
std::pair<int, int> spawnTool(const std::vector<std::string>& arguments) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    std::vector<std::string> words{BREVOX_TOOL_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, BREVOX_TOOL_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        throw std::runtime_error("cannot start brevox.dll");
    }
    return {pid, ends[0]};
}

} // namespace

std::vector<std::string> conversionArguments(const std::filesystem::path& input,
                                             const std::string& options,
                                             const std::filesystem::path& output) {
    // Options are split on blanks with no quoting, so "-b 2000 -s 1280x720" becomes four words
    // between "-y" and the destination.
    std::vector<std::string> arguments{"-i", input.string(), "-y"};
    std::istringstream words(options);
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    arguments.push_back(output.string());
    return arguments;
}

ToolRun runConversion(const std::filesystem::path& input, const std::string& options,
                      const std::filesystem::path& output) {
    return runTool(conversionArguments(input, options, output));
}

int countLines(const ToolRun& run, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : run.lines()) {
        count += line.starts_with(prefix) ? 1 : 0;
    }
    return count;
}

std::vector<std::string> ToolRun::lines() const {
    std::vector<std::string> result;
    std::size_t start = 0;
    // A final newline adds no empty line, while two newlines in a row give an empty line between
    // them; output without a final newline still yields its last partial line.
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        result.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

std::string ToolRun::lastLine() const {
    const auto all = lines();
    return all.empty() ? std::string() : all.back();
}

ToolRun runTool(const std::vector<std::string>& arguments) {
    RunningTool tool(arguments);
    return tool.finish();
}

RunningTool::RunningTool(const std::vector<std::string>& arguments) {
    std::tie(m_pid, m_readEnd) = spawnTool(arguments);
}

RunningTool::~RunningTool() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    closeOutput();
}

bool RunningTool::waitForLine(const std::string& prefix) {
    // scanned starts at 0 on every call, so a line matched by an earlier call matches again; a
    // line is tested only once its newline has arrived.
    std::size_t scanned = 0;
    while (true) {
        std::size_t end;
        while ((end = m_output.find('\n', scanned)) != std::string::npos) {
            if (m_output.compare(scanned, prefix.size(), prefix) == 0) {
                return true;
            }
            scanned = end + 1;
        }
        std::array<char, 4096> buffer;
        const ssize_t count = ::read(m_readEnd, buffer.data(), buffer.size());
        // End of file, a read error or an already closed read end all end the wait with false.
        if (count <= 0) {
            return false;
        }
        m_output.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

void RunningTool::signal(int number) {
    ::kill(m_pid, number);
}

void RunningTool::closeOutput() {
    if (m_readEnd >= 0) {
        ::close(m_readEnd);
        m_readEnd = -1;
    }
}

ToolRun RunningTool::finish() {
    ToolRun run;
    if (m_readEnd >= 0) {
        std::array<char, 4096> buffer;
        ssize_t count;
        while ((count = ::read(m_readEnd, buffer.data(), buffer.size())) > 0) {
            m_output.append(buffer.data(), static_cast<std::size_t>(count));
        }
    }
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    // Resetting m_pid keeps the destructor from killing and waiting on a child already reaped.
    m_pid = -1;
    run.output = m_output;
    // A child ended by a signal leaves exitCode at -1, and a normal exit leaves signal at 0.
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    return run;
}

ToolRun RunningTool::finishWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool timedOut = false;
    // Each pass recomputes the time left, so a poll that times out or is interrupted loops back to
    // the deadline check; with 500 ms allowed and 480 ms gone, poll waits at most 20 ms.
    while (m_readEnd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            ::kill(m_pid, SIGKILL);
            break;
        }
        pollfd readable{m_readEnd, POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        std::array<char, 4096> buffer;
        const ssize_t count = ::read(m_readEnd, buffer.data(), buffer.size());
        if (count <= 0) {
            break;
        }
        m_output.append(buffer.data(), static_cast<std::size_t>(count));
    }
    // With the pipe already closed, finish skips reading and only reaps the child.
    closeOutput();
    ToolRun run = finish();
    run.timedOut = timedOut;
    return run;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brevox-tool-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Owner permissions are restored first so a top folder a test made read-only can still be
    // emptied; errors are collected, never thrown.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_path, error);
}

std::vector<std::filesystem::path> partFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().string().ends_with(".part")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

} // namespace tool_test
