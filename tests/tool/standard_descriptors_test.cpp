// The tool started with standard output and error closed (`>&- 2>&-`): those numbers hold
// /dev/null while it converts, never one of its files, so no line it prints can land in the
// source, its folder or the output.
#include "media_maker.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace tool_test;

namespace {

TEST(StandardDescriptors, ClosedOnesHoldNothingButDevNull) {
    TempFolder folder;
    makeLongClip(folder / "long.avi");

    std::vector<std::string> arguments{BREVOX_TOOL_PATH};
    for (const std::string& argument :
         conversionArguments(folder / "long.avi", "-vcodec h264", folder / "out.mp4"))
        arguments.push_back(argument);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, STDERR_FILENO);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Converting: its temporary file is there.
    for (int i = 0; i < 6000 && partFiles(folder.path()).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(partFiles(folder.path()).empty());
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        std::error_code error;
        EXPECT_EQ(std::filesystem::read_symlink(
                      "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error),
                  "/dev/null")
            << "descriptor " << fd << " " << error.message();
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
    EXPECT_TRUE(partFiles(folder.path()).empty());
}

} // namespace
