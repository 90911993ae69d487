// Creation binds the owner's timer; the end releases it and leaves a running tool alone.
#include "engine_fixture.h"

#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>

namespace {

// The inner scope destroys the engine before the last check, so that check sees what destruction
// leaves on the timer.
TEST(Lifecycle, CreationBindsTheTimerAndTheEndReleasesIt) {
    enginetest::ProgramFolder folder;
    enginetest::RecordingOwner owner;
    testsupport::FakeTimer timer;
    {
        engine::AVC avc(owner, timer, folder.path());
        EXPECT_NE(timer.listener(), nullptr);
        // A new engine has set itself as the timer's listener but has not enabled the timer, and
        // it has no run and no outcome yet.
        EXPECT_FALSE(timer.enabled());
        EXPECT_FALSE(avc.running());
        EXPECT_EQ(avc.outcome(), engine::RunOutcome::None);
    }
    EXPECT_EQ(timer.listener(), nullptr);
}

TEST(Lifecycle, TheEndDoesNotStopARunningTool) {
    enginetest::ProgramFolder folder;
    folder.installTool();
    folder.setBehaviour("mark started\nsleep 60000\n");
    enginetest::RecordingOwner owner;
    testsupport::FakeTimer timer;
    // Counted before the run, so the check after destruction can expect exactly one more child.
    const int children = enginetest::childProcessCount();
    auto avc = std::make_unique<engine::AVC>(owner, timer, folder.path());
    avc->SourceFile(folder.file("in.wav").string());
    avc->DestFile(folder.file("out.wav").string());
    avc->ConvertMedia(common::VbTrue);
    // The mark shows that the tool is already carrying out its behaviour, not merely started,
    // before the engine is destroyed.
    ASSERT_TRUE(enginetest::waitForFile(folder.file("started")));

    avc.reset();

    const std::string running = enginetest::childStates();
    EXPECT_EQ(static_cast<int>(running.size()), children + 1);
    EXPECT_NE(running.back(), 'Z');
    // Destroying the engine reports nothing to the owner.
    EXPECT_TRUE(owner.events.empty());

    // Clean up: the test ends the tool and reaps it.
    const std::vector<pid_t> tools = enginetest::runningChildren();
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(::kill(tools.front(), SIGKILL), 0);
    int status = 0;
    EXPECT_EQ(::waitpid(tools.front(), &status, 0), tools.front());
    EXPECT_TRUE(WIFSIGNALED(status));
}

} // namespace
