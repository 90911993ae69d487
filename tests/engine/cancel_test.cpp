// Cancel stops the tool this engine started, and nothing else.
#include "engine_fixture.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

using enginetest::EngineRig;

TEST(CancelConvert, WithNothingRunningDoesNothing) {
    EngineRig rig;
    rig.avc.CancelConvert();
    EXPECT_TRUE(rig.owner.events.empty());
    EXPECT_FALSE(rig.timer.enabled());
}

TEST(CancelConvert, TheNextTickAfterTheToolIsGoneRaisesConvertingThenComplete) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour("part\nmark announced\nsleep 60000\n");
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);
    rig.timer.tick();
    ASSERT_TRUE(enginetest::waitForFile(rig.folder.file("announced")));

    rig.avc.CancelConvert();
    EXPECT_TRUE(rig.owner.events == std::vector<std::string>{"Converting"});
    enginetest::waitUntilNoChildRuns();
    rig.owner.events.clear();
    rig.timer.tick();

    EXPECT_EQ(rig.owner.events, (std::vector<std::string>{"Converting", "Complete"}));
    EXPECT_EQ(rig.avc.outcome(), engine::RunOutcome::Stopped);
    EXPECT_EQ(rig.avc.failureReason(), "");
    EXPECT_FALSE(rig.folder.hasFile(".fake.part"));
}

// A tool that does not end when asked to stop is killed after a grace, and the run is
// still reported stopped; the engine removes the temporary file it had announced.
TEST(CancelConvert, AToolThatIgnoresTheStopIsKilledAfterAGrace) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour("ignore " + std::to_string(SIGTERM) +
                            "\npart\nmark announced\nsleep 60000\n");
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);
    ASSERT_TRUE(enginetest::waitForFile(rig.folder.file("announced")));

    rig.avc.CancelConvert();
    rig.tickUntilComplete();

    EXPECT_EQ(rig.owner.count("Complete"), 1);
    EXPECT_EQ(rig.avc.outcome(), engine::RunOutcome::Stopped);
    EXPECT_FALSE(rig.folder.hasFile(".fake.part"));
    EXPECT_TRUE(enginetest::runningChildren().empty());
}

// Two copies of the program, each converting: a stop in one leaves the other's run alone.
TEST(CancelConvert, StoppingOneEngineLeavesTheOtherRunningToSuccess) {
    EngineRig stopped;
    EngineRig other;
    stopped.folder.setBehaviour("sleep 60000\n");
    other.folder.setBehaviour("mark started\nsleep 1500\nsay finished\nexit 0\n");
    for (EngineRig* rig : {&stopped, &other}) {
        rig->folder.installTool();
        rig->setPaths();
        rig->avc.ConvertMedia(common::VbTrue);
        ASSERT_TRUE(rig->avc.running());
    }
    ASSERT_TRUE(enginetest::waitForFile(other.folder.file("started")));

    stopped.avc.CancelConvert();
    stopped.tickUntilComplete();
    other.tickUntilComplete();

    EXPECT_EQ(stopped.owner.count("Complete"), 1);
    EXPECT_EQ(stopped.avc.outcome(), engine::RunOutcome::Stopped);
    EXPECT_EQ(other.owner.count("Complete"), 1);
    EXPECT_EQ(other.avc.outcome(), engine::RunOutcome::Succeeded);
}

} // namespace
