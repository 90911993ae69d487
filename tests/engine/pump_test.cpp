// The output pump against a real tool on a real pipe.
#include "engine_fixture.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>

namespace {

namespace fs = std::filesystem;
using engine::RunOutcome;
using enginetest::EngineRig;

// Reads only the first line; for a missing file getline fails and the result is empty.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

// The tool exits at once, and the wait makes sure it is gone before the only tick, so that tick
// sees the end of the output and the exit together.
TEST(Pump, AToolThatExitsBeforeTheFirstTickEndsOnThatTick) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour("exit 0\n");
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);
    ASSERT_TRUE(rig.timer.enabled());
    // Starting a run enables the rig's timer with an interval of 300.
    EXPECT_EQ(rig.timer.interval(), 300);
    enginetest::waitUntilNoChildRuns();

    rig.timer.tick();

    // The single tick raises Converting first and then Complete, once the end is found.
    EXPECT_EQ(rig.owner.events, (std::vector<std::string>{"Converting", "Complete"}));
    EXPECT_FALSE(rig.timer.enabled());
    // The run's end disabled the timer, so a further tick returns false and does nothing.
    EXPECT_FALSE(rig.timer.tick());
}

TEST(Pump, ATicksWorthOfFastOutputIsDrainedSoTheToolNeverWaitsLong) {
    // 1 MiB: a pump that took 256 bytes per tick would need 4096 ticks for it.
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour("print 1048576\nsay done\nexit 0\n");
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);

    // Each tick raises one Converting, so that count must equal the ticks it took, as checked
    // below.
    const int ticks = rig.tickUntilComplete(300);

    EXPECT_EQ(rig.owner.count("Complete"), 1);
    EXPECT_EQ(rig.owner.count("Converting"), ticks);
    EXPECT_EQ(rig.avc.outcome(), RunOutcome::Succeeded);
}

TEST(Pump, ASilentToolDoesNotHoldUpTheTicks) {
    EngineRig rig;
    rig.folder.installTool();
    // The tool writes nothing for a long time; each tick must come back without waiting on the
    // pipe.
    rig.folder.setBehaviour("sleep 60000\n");
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);

    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(rig.timer.tick());

    EXPECT_EQ(rig.owner.events, std::vector<std::string>(5, "Converting"));
    EXPECT_TRUE(rig.avc.running());
    // After the stop the run must still end through the ticks, with a single Complete.
    rig.avc.CancelConvert();
    rig.tickUntilComplete();
    EXPECT_EQ(rig.owner.count("Complete"), 1);
}

TEST(Pump, SteadyOutputKeepsTheRunAliveUntilTheToolEnds) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour("trickle 30 20\nmark finished\nexit 0\n");
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);

    const int ticks = rig.tickUntilComplete();

    // The file named by "mark" shows the tool ran to its last step before Complete was raised.
    EXPECT_TRUE(rig.folder.hasFile("finished"));
    EXPECT_EQ(rig.owner.count("Converting"), ticks);
    EXPECT_EQ(rig.owner.count("Complete"), 1);
    // Complete comes last: no Converting is raised after it.
    EXPECT_EQ(rig.owner.events.back(), "Complete");
}

TEST(Pump, AToolThatClosesItsOutputBeforeExitingIsAwaitedWithoutBlocking) {
    EngineRig rig;
    const int children = enginetest::childProcessCount();
    rig.folder.installTool();
    // The tool closes its output and goes on running before it exits with 4; "unheard" is written
    // after the close and is never read, so the reason is "working", the last line seen.
    rig.folder.setBehaviour("say working\nclose\nsleep 300\nwarn unheard\nexit 4\n");
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);

    const int ticks = rig.tickUntilComplete();

    EXPECT_EQ(rig.owner.count("Complete"), 1);
    EXPECT_EQ(rig.owner.count("Converting"), ticks);
    EXPECT_EQ(rig.avc.outcome(), RunOutcome::Failed);
    EXPECT_EQ(rig.avc.failureReason(), "working");
    // The same child count as before the start means the tool that exited was reaped.
    EXPECT_EQ(enginetest::childProcessCount(), children);
}

// One tool script per row, with the outcome and failure reason it must end in; the reason is empty
// when there is none.
struct OutcomeCase {
    const char* name;
    const char* behaviour;
    RunOutcome outcome;
    const char* reason;
};

// Blank and all-space lines do not become the reason, a carriage return ends a line, a death by
// signal gives a fixed text naming the signal, and each control byte or byte of broken UTF-8
// becomes one U+FFFD: \xc0\x80 gives two, \x1b gives one, and the Chinese character is kept.
const OutcomeCase OutcomeCases[] = {
    {"ExitZeroSucceeds", "part\nsay all done\nexit 0\n", RunOutcome::Succeeded, ""},
    {"ExitCodeFailsWithTheLastLine",
     "part\nsay opening\nwarn Error: cannot open output\nsay \nsay    \nexit 3\n",
     RunOutcome::Failed, "Error: cannot open output"},
    {"ProgressLinesEndAtCarriageReturns", "part\nsay frame=10\rframe=20\r\nexit 2\n",
     RunOutcome::Failed, "frame=20"},
    {"SilentFailureHasNoReason", "exit 1\n", RunOutcome::Failed, ""},
    {"ChineseReasonKept", "part\nwarn 无法打开文件\nexit 1\n", RunOutcome::Failed, "无法打开文件"},
    // Nobody pressed stop: a signal the tool dies of is a failure that names the signal.
    {"ACrashFails", "part\nsay working\nsignal 11\n", RunOutcome::Failed,
     "转换程序意外结束（信号 SIGSEGV）"},
    {"AFileSizeLimitFails", "part\nsignal 25\n", RunOutcome::Failed,
     "转换程序意外结束（信号 SIGXFSZ）"},
    {"AKillFromElsewhereFails", "part\nsay working\nsignal 9\n", RunOutcome::Failed,
     "转换程序意外结束（信号 SIGKILL）"},
    {"ATerminationFromElsewhereFails", "part\nsignal 15\n", RunOutcome::Failed,
     "转换程序意外结束（信号 SIGTERM）"},
    {"ControlCharactersAndBrokenTextAreReplaced",
     "part\nwarn bad\x01\x1b[31m\xff\xc0\x80名\x7f!\nexit 1\n", RunOutcome::Failed,
     "bad\uFFFD\uFFFD[31m\uFFFD\uFFFD\uFFFD名\uFFFD!"},
};

class RunOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RunOutcomes, AreKnownWhenCompleteIsRaisedAfterTheCleanUp) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour(GetParam().behaviour);
    rig.setPaths();
    // A destination that already exists; its text must survive every outcome.
    std::ofstream(rig.folder.file("out.mp3")) << "earlier output";
    // Baselines taken before the start: the same counts afterwards show the pipe was closed and
    // the tool reaped.
    const int descriptors = enginetest::openDescriptorCount();
    const int children = enginetest::childProcessCount();
    bool idleInsideComplete = false;
    RunOutcome outcomeInsideComplete = RunOutcome::None;
    // Runs inside the Complete event, so it records whether the engine is already idle and its
    // outcome already set at the moment Complete is raised.
    rig.owner.onComplete = [&] {
        idleInsideComplete = !rig.avc.running() && !rig.timer.enabled();
        outcomeInsideComplete = rig.avc.outcome();
    };

    rig.avc.ConvertMedia(common::VbTrue);
    // Just after the start the run has no outcome yet.
    EXPECT_EQ(rig.avc.outcome(), RunOutcome::None);
    rig.tickUntilComplete();

    EXPECT_EQ(rig.owner.count("Complete"), 1);
    EXPECT_TRUE(idleInsideComplete);
    EXPECT_EQ(outcomeInsideComplete, GetParam().outcome);
    EXPECT_EQ(rig.avc.failureReason(), GetParam().reason);
    // The announced temporary file is removed after a run that did not succeed; the
    // destination itself is never touched by the engine.
    EXPECT_EQ(rig.folder.hasFile(".fake.part"), GetParam().outcome == RunOutcome::Succeeded);
    EXPECT_EQ(contentOf(rig.folder.file("out.mp3")), "earlier output");
    EXPECT_EQ(enginetest::openDescriptorCount(), descriptors);
    EXPECT_EQ(enginetest::childProcessCount(), children);
}

INSTANTIATE_TEST_SUITE_P(Table, RunOutcomes, ::testing::ValuesIn(OutcomeCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// After a run that did not succeed, the engine removes the temporary file the tool announced,
// and only while it is still the file the tool created.
struct CleanUpCase {
    const char* name;
    const char* behaviour;
    std::vector<std::string> partsLeft; // beside "out.mp3.part", which is never the tool's
};

const CleanUpCase CleanUpCases[] = {
    {"TheAnnouncedFileGoes", "part\nexit 1\n", {}},
    {"ANewFileUnderTheAnnouncedNameStays", "part\nreplace\nexit 1\n", {".fake.part"}},
    {"AnUnannouncedPartBesideTheDestinationStays", "exit 1\n", {}},
    {"AnAnnouncedFileInAnotherFolderStays", "announce sub/other.part\nexit 1\n", {}},
    {"OnlyTheFirstAnnouncementCounts", "part\nannounce out.mp3.part\nexit 1\n", {}},
};

class CleanUp : public ::testing::TestWithParam<CleanUpCase> {};

TEST_P(CleanUp, RemovesOnlyWhatTheToolCreated) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour(GetParam().behaviour);
    rig.setPaths();
    // Both files exist before the start, so neither was made by the tool and neither may be
    // removed.
    std::ofstream(rig.folder.file("out.mp3.part")) << "another program's";
    fs::create_directory(rig.folder.file("sub"));
    std::ofstream(rig.folder.file("sub/other.part")) << "another folder's";
    rig.avc.ConvertMedia(common::VbTrue);

    rig.tickUntilComplete();

    // Every row's script exits with 1, so each run fails and the clean-up always runs.
    ASSERT_EQ(rig.avc.outcome(), RunOutcome::Failed);
    std::vector<std::string> left = rig.folder.partFiles();
    std::vector<std::string> expected = GetParam().partsLeft;
    expected.push_back("out.mp3.part");
    // No order of partFiles is assumed; both lists are sorted before they are compared.
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(rig.folder.hasFile("sub/other.part"));
}

INSTANTIATE_TEST_SUITE_P(Table, CleanUp, ::testing::ValuesIn(CleanUpCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Pump, TheRunEndsWhenTheToolHasExitedThoughAProcessItStartedHoldsTheOutput) {
    EngineRig rig;
    rig.folder.installTool();
    // The tool starts a second process that keeps the output pipe open and writes its process id
    // to "lingerer", then exits with 2; the run must end on the tool's exit, not on the pipe's
    // end.
    rig.folder.setBehaviour("linger lingerer 60000\nsay last words\nexit 2\n");
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);

    rig.tickUntilComplete();

    EXPECT_EQ(rig.owner.count("Complete"), 1);
    EXPECT_EQ(rig.avc.outcome(), RunOutcome::Failed);
    EXPECT_EQ(rig.avc.failureReason(), "last words");
    pid_t lingerer = 0;
    std::ifstream(rig.folder.file("lingerer")) >> lingerer;
    // A process id above zero shows the file was written.
    ASSERT_GT(lingerer, 0);
    // Still there holding the pipe, so the end above did not wait for it.
    EXPECT_EQ(::kill(lingerer, SIGKILL), 0);
}

TEST(Pump, CompleteClearsTheSettingsSoTheNextStartNeedsNewOnes) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour("record\n");
    rig.setPaths();
    // A setting for the first run only; the recorded arguments of the third run below show it was
    // cleared.
    rig.avc.AudioBitrate("128");
    rig.avc.ConvertMedia(common::VbTrue);
    rig.tickUntilComplete();

    rig.avc.ConvertMedia(common::VbTrue);
    // Complete cleared the paths as well, so a start without new ones is refused with this error.
    EXPECT_EQ(rig.owner.errors, std::vector<std::string>{"No source filename defined"});

    rig.setPaths();
    rig.owner.events.clear();
    rig.avc.ConvertMedia(common::VbFalse);
    rig.tickUntilComplete();
    // Only the program path, the source after "-i" and the destination remain; the bitrate of the
    // first run is gone.
    const std::vector<std::string> expected{rig.folder.file("brevox.dll").string(), "-i",
                                            rig.folder.file("source.wav").string(),
                                            rig.folder.file("out.mp3").string()};
    EXPECT_EQ(rig.folder.recordedArguments(), expected);
    EXPECT_EQ(rig.owner.count("Complete"), 1);
}

// The second start comes while the first tool still sleeps; the count back to the baseline shows
// the first tool was reaped too.
TEST(Pump, ASecondStartBeforeCompleteFollowsTheNewToolAndReapsTheFirst) {
    EngineRig rig;
    const int children = enginetest::childProcessCount();
    rig.folder.installTool();
    rig.folder.setBehaviour("sleep 200\nexit 0\n");
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);
    rig.timer.tick();
    rig.avc.ConvertMedia(common::VbTrue);

    rig.tickUntilComplete();
    rig.setPaths();
    rig.folder.setBehaviour("sleep 400\nexit 0\n");
    rig.avc.ConvertMedia(common::VbTrue);
    // Events are cleared so that the count below covers only the third run.
    rig.owner.events.clear();
    rig.tickUntilComplete();

    EXPECT_EQ(rig.owner.count("Complete"), 1);
    EXPECT_EQ(enginetest::childProcessCount(), children);
}

} // namespace

namespace {

// Waits at most a minute for any of the descriptors to become readable.
bool readable(std::initializer_list<int> fds) {
    std::vector<pollfd> watched;
    for (const int fd : fds)
        watched.push_back({fd, POLLIN, 0});
    // Waits at most 60000 ms; poll skips a descriptor of -1, so a closed output or finished exit
    // does not count as ready.
    return ::poll(watched.data(), watched.size(), 60000) > 0;
}

// A caller that waits on the engine's descriptors and pumps when one is ready follows the whole
// run without a tick: its output first, then its end, and nothing is watched afterwards.
TEST(Pump, TheWakeDescriptorsAloneCarryARunToItsEnd) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour("say hello\nsleep 100\nsay world\nclose\nsleep 100\nexit 3\n");
    rig.setPaths();
    // Before any start there is no output descriptor to watch.
    EXPECT_EQ(rig.avc.wakeDescriptors().output, -1);
    rig.avc.ConvertMedia(common::VbTrue);
    int pumps = 0;
    // The cap of 1000 pumps makes a run that never ends fail instead of looping.
    while (rig.owner.count("Complete") == 0 && pumps < 1000) {
        const engine::AVC::WakeDescriptors wake = rig.avc.wakeDescriptors();
        // Until Complete at least one descriptor stays open: the output until the tool closes it,
        // then the exit.
        ASSERT_TRUE(wake.output >= 0 || wake.exit >= 0);
        ASSERT_TRUE(readable({wake.output, wake.exit}));
        // Each pump raises one Converting, so their count must equal the pumps.
        rig.avc.pump();
        ++pumps;
    }
    EXPECT_EQ(rig.avc.outcome(), RunOutcome::Failed);
    // "world" is the last line before the close, and the tool then exits with 3.
    EXPECT_EQ(rig.avc.failureReason(), "world");
    EXPECT_EQ(rig.owner.count("Converting"), pumps);
    // After Complete both descriptors are -1, so a caller has nothing left to wait on.
    const engine::AVC::WakeDescriptors after = rig.avc.wakeDescriptors();
    EXPECT_EQ(after.output, -1);
    EXPECT_EQ(after.exit, -1);
}

} // namespace
