// What the engine makes of a stand-in tool's lines: progress on every tick, the run's log,
// and the kind of a failure.
#include "engine_fixture.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::ConversionProgress;
using engine::FailureCategory;
using engine::RunOutcome;
using enginetest::EngineRig;

// The time in seconds is also written as the percent, against a fixed 100-second duration, so 10
// gives 10 percent; speedTimesTen 20 is split into "2.0x".
std::string progressLine(int seconds, int speedTimesTen) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "progress: time=00:00:%02d.00 duration=00:01:40.00 percent=%d.0 speed=%d.%dx",
                  seconds, seconds, speedTimesTen / 10, speedTimesTen % 10);
    return text;
}

// Starts a run of the stand-in tool doing what the behaviour says.
void start(EngineRig& rig, const std::string& behaviour) {
    // The tool and its behaviour script are put in place before setPaths and ConvertMedia, so the
    // run starts the tool just written.
    rig.folder.installTool();
    rig.folder.setBehaviour(behaviour);
    rig.setPaths();
    rig.avc.ConvertMedia(common::VbTrue);
}

void runToTheEnd(EngineRig& rig, const std::string& behaviour) {
    start(rig, behaviour);
    rig.tickUntilComplete();
}

// Lets a tool waiting for "go" go on, and follows it to its end.
void releaseToTheEnd(EngineRig& rig) {
    // Creating the empty "go" file is what the tool's "wait go" step waits for; the events are
    // cleared so the owner's list holds only what follows the release.
    std::ofstream(rig.folder.file("go")).flush();
    rig.owner.events.clear();
    rig.tickUntilComplete();
}

// Ticks until the owner has seen the condition hold inside a Converting (bounded).
bool tickUntil(EngineRig& rig, const std::function<bool()>& condition) {
    // The callback captures seen and condition by reference, which is why onConverting is reset
    // before returning.
    bool seen = false;
    rig.owner.onConverting = [&] { seen = seen || condition(); };
    // Ends at the first Converting where the condition held, once Complete has fired, or after
    // 3000 ticks; no Converting follows a Complete, so waiting longer could not help.
    for (int i = 0; i < 3000 && !seen && rig.owner.count("Complete") == 0; ++i) {
        rig.timer.tick();
        // The pause is skipped once the condition has held, so a met condition returns at once.
        if (!seen)
            enginetest::pauseBriefly();
    }
    rig.owner.onConverting = nullptr;
    return seen;
}

TEST(RunProgress, IsReadBeforeEachConvertingAndKeptAfterComplete) {
    EngineRig rig;
    start(rig, "say " + progressLine(10, 20) + "\nwait go\nsay " + progressLine(20, 20) + "\nsay " +
                   progressLine(30, 20) + "\nexit 0\n");
    // No tick has run yet, so no progress line has been read.
    EXPECT_FALSE(rig.avc.progress().percent);

    ConversionProgress first;
    ASSERT_TRUE(tickUntil(rig, [&] {
        first = rig.avc.progress();
        return first.percent.has_value();
    }));
    // The first line read gives 10 s of a 100 s duration at 10 percent and twice real time.
    EXPECT_DOUBLE_EQ(*first.percent, 10);
    EXPECT_DOUBLE_EQ(first.convertedSeconds, 10);
    EXPECT_DOUBLE_EQ(*first.durationSeconds, 100);
    EXPECT_DOUBLE_EQ(*first.speed, 2);
    EXPECT_FALSE(first.secondsLeft) << "one report is not enough to estimate";

    std::optional<ConversionProgress> lastSeen;
    // Overwritten at each Converting for the rest of the run, so it ends holding the values from
    // the last Converting before Complete.
    rig.owner.onConverting = [&] { lastSeen = rig.avc.progress(); };
    releaseToTheEnd(rig);

    ASSERT_TRUE(lastSeen);
    EXPECT_DOUBLE_EQ(*lastSeen->percent, 30);
    ASSERT_TRUE(lastSeen->secondsLeft);
    EXPECT_DOUBLE_EQ(*lastSeen->secondsLeft, 35); // 70 s of media at twice real time
    // After Complete the engine still holds the last progress read, 30 s converted.
    EXPECT_DOUBLE_EQ(rig.avc.progress().convertedSeconds, 30);
}

TEST(RunProgress, AnUnknownDurationGivesTimeConvertedOnly) {
    std::string behaviour;
    // Four lines at 1 to 4 seconds with duration and percent given as N/A; the junk line that
    // follows them is not a progress line and changes nothing.
    for (int second = 1; second <= 4; ++second)
        behaviour += "say progress: time=00:00:0" + std::to_string(second) +
                     ".00 duration=N/A percent=N/A speed=1.0x\n";
    EngineRig rig;
    runToTheEnd(rig, behaviour + "say junk line\nexit 0\n");

    // Only the time field is usable, so with no duration there is no percent and no estimate of
    // time left.
    EXPECT_DOUBLE_EQ(rig.avc.progress().convertedSeconds, 4);
    EXPECT_FALSE(rig.avc.progress().percent);
    EXPECT_FALSE(rig.avc.progress().durationSeconds);
    EXPECT_FALSE(rig.avc.progress().secondsLeft);
}

TEST(RunProgress, ANewRunStartsFromNothing) {
    EngineRig rig;
    runToTheEnd(rig, "say " + progressLine(50, 10) + "\nexit 0\n");
    ASSERT_TRUE(rig.avc.progress().percent);

    // The new run clears progress within ConvertMedia, before any tick reads a line.
    start(rig, "wait go\nexit 0\n");
    EXPECT_FALSE(rig.avc.progress().percent);
    EXPECT_EQ(rig.avc.progress().convertedSeconds, 0);
    // Releases the waiting tool so this second run is followed to its end.
    releaseToTheEnd(rig);
}

TEST(RunLog, ShowsTheCommandLineAndTheLinesWhileRunningAndTheOutcomeAfter) {
    EngineRig rig;
    start(rig, "say first line\nwarn on standard error\nwait go\nsay last line\n"
               "exit 0\n");
    // Lines the tool writes on standard error reach the log in order with its standard output
    // lines.
    ASSERT_TRUE(tickUntil(
        rig, [&] { return rig.avc.logText().find("on standard error") != std::string::npos; }));
    const std::string during = rig.avc.logText();
    // rfind with position 0 only matches at the start, so this checks that the log begins with the
    // command line.
    EXPECT_EQ(during.rfind("Command line: " + rig.avc.commandLine() + "\n", 0), 0u) << during;
    EXPECT_NE(during.find("first line\non standard error\n"), std::string::npos) << during;
    // While the tool waits, the log ends in the "Running" trailer.
    EXPECT_TRUE(during.ends_with("Running\n")) << during;

    releaseToTheEnd(rig);
    const std::string after = rig.avc.logText();
    EXPECT_NE(after.find("on standard error\nlast line\n"), std::string::npos) << after;
    // A successful outcome names the destination file.
    EXPECT_TRUE(after.ends_with("Finished: " + rig.folder.file("out.mp3").string() + "\n"))
        << after;
}

TEST(RunLog, KeepsOnlyTheLastPartOfAFloodAndSaysSo) {
    EngineRig rig;
    // A flood of output lies between two marked lines, far more than the log keeps.
    runToTheEnd(rig, "say the very first line\nprint 1048576\nsay the very last line\n"
                     "exit 0\n");

    const std::string log = rig.avc.logText();
    // The log stays within 1024 bytes of DefaultBudgetBytes: the first line is dropped with a
    // notice counting what went, and the last line comes right before the outcome.
    EXPECT_LE(log.size(), engine::RunLog::DefaultBudgetBytes + 1024);
    EXPECT_GE(log.size(), engine::RunLog::DefaultBudgetBytes - 1024);
    EXPECT_EQ(log.find("the very first line"), std::string::npos);
    EXPECT_NE(log.find("earlier lines ("), std::string::npos);
    EXPECT_NE(log.find("dropped"), std::string::npos);
    EXPECT_NE(log.find("the very last line\nFinished: "), std::string::npos);
}

TEST(RunLog, AStartThatFailsIsLoggedToo) {
    EngineRig rig;
    rig.setPaths(); // no tool installed
    rig.avc.ConvertMedia(common::VbTrue);
    // The failed start happens inside ConvertMedia, so the log is read with no tick; it still
    // begins with the command line and ends with "Not started: " and the error text.
    const std::string log = rig.avc.logText();
    EXPECT_EQ(log.rfind("Command line: ", 0), 0u) << log;
    EXPECT_TRUE(log.ends_with("Not started: Unable to locate brevox.dll\n")) << log;
}

// One row: the tool's script, the category expected, and the reason expected.
struct CategoryCase {
    const char* name;
    const char* behaviour;
    FailureCategory category;
    const char* reason;
};

// With exit 0 a named failure is ignored; on a non-zero exit the last failure named wins, an
// unknown key becomes Internal, no failure line gives EndedUnexpectedly, and the reason is the
// error line's text, empty when there is none.
const CategoryCase CategoryCases[] = {
    {"Succeeded", "say failure: disk-full\nexit 0\n", FailureCategory::None, ""},
    {"NamedByTheTool", "say failure: disk-full\nsay error: no room\nexit 1\n",
     FailureCategory::DiskFull, "no room"},
    {"LastNamedCounts",
     "say failure: not-media\nsay failure: unsupported-setting\nsay error: bad -r\nexit 1\n",
     FailureCategory::UnsupportedSetting, "bad -r"},
    {"Damaged", "say failure: damaged\nsay error: cut\nexit 1\n", FailureCategory::Damaged, "cut"},
    {"BrokenTiming", "say failure: broken-timing\nsay error: far\nexit 1\n",
     FailureCategory::BrokenTiming, "far"},
    {"BeyondLimits", "say failure: beyond-limits\nsay error: 1 Hz\nexit 1\n",
     FailureCategory::BeyondLimits, "1 Hz"},
    {"UnknownKeyIsInternal", "say failure: gremlins\nsay error: odd\nexit 2\n",
     FailureCategory::Internal, "odd"},
    {"NoneNamed", "say error: died\nexit 3\n", FailureCategory::EndedUnexpectedly, "died"},
    {"SilentFailure", "exit 4\n", FailureCategory::EndedUnexpectedly, ""},
};

class FailureCategories : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(FailureCategories, ComeWithTheReason) {
    EngineRig rig;
    runToTheEnd(rig, GetParam().behaviour);
    ASSERT_EQ(rig.owner.count("Complete"), 1);
    EXPECT_EQ(rig.avc.failureCategory(), GetParam().category);
    EXPECT_EQ(rig.avc.failureReason(), GetParam().reason);
    // Only a failed run ends its log with "Failed (key): reason", where key is failureKey of the
    // category.
    if (GetParam().category != FailureCategory::None) {
        EXPECT_TRUE(rig.avc.logText().ends_with(
            "Failed (" + std::string(engine::failureKey(GetParam().category)) +
            "): " + GetParam().reason + "\n"))
            << rig.avc.logText();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FailureCategories, ::testing::ValuesIn(CategoryCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FailureCategories, ClearForTheNextRun) {
    EngineRig rig;
    runToTheEnd(rig, "say failure: not-media\nsay error: text\nexit 1\n");
    ASSERT_EQ(rig.avc.failureCategory(), FailureCategory::NotMedia);

    // Starting a run clears the category at once, and a run that succeeds leaves it None.
    start(rig, "wait go\nexit 0\n");
    EXPECT_EQ(rig.avc.failureCategory(), FailureCategory::None);
    releaseToTheEnd(rig);
    EXPECT_EQ(rig.avc.failureCategory(), FailureCategory::None);
}

// A source cut short still converts; the engine says how much of it there was, for this run
// only.
TEST(SourceIncompleteWarning, IsExposedForTheRunThatPrintedIt) {
    EngineRig rig;
    // The warning does not make the run fail; it only fills sourceIncomplete.
    runToTheEnd(rig, "say warning: source-incomplete converted=34.12 stated=90.00\nexit 0\n");
    ASSERT_EQ(rig.avc.outcome(), RunOutcome::Succeeded);
    ASSERT_TRUE(rig.avc.sourceIncomplete().has_value());
    EXPECT_DOUBLE_EQ(rig.avc.sourceIncomplete()->convertedSeconds, 34.12);
    EXPECT_DOUBLE_EQ(rig.avc.sourceIncomplete()->statedSeconds, 90.0);

    // A warning of another kind sets nothing, and the earlier run's value is already gone once
    // this run starts.
    start(rig, "say warning: 2 damaged packets of the input were skipped\nwait go\nexit 0\n");
    EXPECT_FALSE(rig.avc.sourceIncomplete().has_value());
    releaseToTheEnd(rig);
    EXPECT_FALSE(rig.avc.sourceIncomplete().has_value());
}

} // namespace
