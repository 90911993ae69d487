// The output folder made read-only while the tool writes into it: the temporary file can no
// longer be removed, so the tool empties it instead, whether a stop ends the run or the
// rename at the end fails. No half-written data stays behind under the hidden name.
#include "media_maker.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tool_test;

namespace {

namespace fs = std::filesystem;

// The user the tool runs as when the test runs as root, whom a folder's modes bind.
constexpr uid_t Nobody = 65534;

struct ReadOnlyCase {
    const char* name;
    int signal; // 0: the run goes on to its end, where the rename fails
};

class ReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyCase> {};

// Starts the tool on `arguments` with its output into `outputFd`, as a user the folder's
// modes apply to.
pid_t startAsOrdinaryUser(const std::vector<std::string>& arguments, int outputFd) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(126);
        ::dup2(outputFd, STDOUT_FILENO);
        ::dup2(outputFd, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

TEST_P(ReadOnlyFolder, LeavesTheTemporaryFileEmpty) {
    TempFolder folder;
    makeLongClip(folder / "long.avi");
    const fs::path out = folder / "out";
    fs::create_directory(out);
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(out.c_str(), Nobody, Nobody), 0);
    }

    std::vector<std::string> arguments{BREVOX_TOOL_PATH};
    for (const std::string& argument :
         conversionArguments(folder / "long.avi", "-vcodec h264", out / "x.mp4"))
        arguments.push_back(argument);
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const pid_t pid = startAsOrdinaryUser(arguments, ends[1]);
    ::close(ends[1]);
    ASSERT_GT(pid, 0);

    // Some of the result is written: progress has been reported.
    std::string output;
    char piece[4096];
    ssize_t got = 0;
    while (output.find("progress:") == std::string::npos &&
           (got = ::read(ends[0], piece, sizeof piece)) > 0)
        output.append(piece, static_cast<std::size_t>(got));
    const std::vector<fs::path> parts = partFiles(out);
    ASSERT_EQ(parts.size(), 1U) << output;
    fs::permissions(out, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (GetParam().signal != 0)
        ::kill(pid, GetParam().signal);
    while ((got = ::read(ends[0], piece, sizeof piece)) > 0)
        output.append(piece, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    fs::permissions(out, fs::perms::owner_write, fs::perm_options::add);

    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), GetParam().signal != 0 ? 128 + GetParam().signal : 1) << output;
    EXPECT_FALSE(fs::exists(out / "x.mp4"));
    ASSERT_TRUE(fs::exists(parts.front())) << "a read-only folder let the file go";
    EXPECT_EQ(fs::file_size(parts.front()), 0U) << output;
}

INSTANTIATE_TEST_SUITE_P(Table, ReadOnlyFolder,
                         ::testing::Values(ReadOnlyCase{"Stopped", SIGTERM},
                                           ReadOnlyCase{"RenameRefused", 0}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
