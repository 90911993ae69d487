// Cancel stops every process whose executable name ends in brevox.dll, whoever started it.
#include "engine_fixture.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using enginetest::EngineRig;

// Starts the test tool under the given name, output to /dev/null.
pid_t startDirectly(const std::string& path) {
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Ends the process if it is still there and tells which signal ended it.
int endingSignal(pid_t pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

struct NameCase {
    const char* name;
    bool stopped;
};

TEST(CancelConvert, MatchesTheEndOfTheExecutableNameWithoutRegardToCase) {
    const NameCase cases[] = {
        {"brevox.dll", true},     {"BREVOX.DLL", true},  {"Brevox.Dll", true},
        {"old-brevox.dll", true}, {"xbrevox.dll", true}, {"brevox.dll.bak", false},
        {"brevox.dl", false},     {"revox.dll", false},  {"brevox_dll", false},
    };
    enginetest::ProgramFolder folder;
    folder.setBehaviour("sleep 60000\n");
    std::vector<pid_t> processes;
    for (const NameCase& c : cases) {
        processes.push_back(startDirectly(folder.installTool(c.name).string()));
        ASSERT_GT(processes.back(), 0) << c.name;
    }
    EngineRig rig;

    rig.avc.CancelConvert();

    for (std::size_t i = 0; i < processes.size(); ++i)
        EXPECT_EQ(endingSignal(processes[i]), cases[i].stopped ? SIGKILL : SIGTERM)
            << cases[i].name;
    EXPECT_TRUE(rig.owner.events.empty());
}

TEST(CancelConvert, WithNothingRunningDoesNothing) {
    EngineRig rig;
    rig.avc.CancelConvert();
    EXPECT_TRUE(rig.owner.events.empty());
    EXPECT_FALSE(rig.timer.enabled());
}

TEST(CancelConvert, TheNextTickAfterTheToolIsGoneRaisesConvertingThenComplete) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour("part\nsleep 60000\n");
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);
    rig.timer.tick();
    ASSERT_TRUE(enginetest::waitForFile(rig.folder.file("out.mp3.part")));

    rig.avc.CancelConvert();
    enginetest::waitUntilNoChildRuns();
    rig.owner.events.clear();
    rig.timer.tick();

    EXPECT_EQ(rig.owner.events, (std::vector<std::string>{"Converting", "Complete"}));
    EXPECT_EQ(rig.avc.outcome(), engine::RunOutcome::Stopped);
    EXPECT_FALSE(rig.folder.hasFile("out.mp3.part"));
}

TEST(CancelConvert, OneCancelStopsTheToolsOfTwoEngines) {
    EngineRig first;
    EngineRig second;
    for (EngineRig* rig : {&first, &second}) {
        rig->folder.installTool();
        rig->folder.setBehaviour("sleep 60000\n");
        rig->setPaths();
        rig->avc.ConvertMedia(common::VbTrue);
        ASSERT_TRUE(rig->avc.running());
    }

    first.avc.CancelConvert();
    first.tickUntilComplete();
    second.tickUntilComplete();

    for (EngineRig* rig : {&first, &second}) {
        EXPECT_EQ(rig->owner.count("Complete"), 1);
        EXPECT_EQ(rig->avc.outcome(), engine::RunOutcome::Stopped);
    }
}

} // namespace
