// The run's log: command line, the tool's lines within a bound, and the outcome.
#include "engine/tool_output/run_log.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A log that has never had a run begun gives the empty string, with no "Running" trailer.
TEST(RunLog, IsEmptyBeforeTheFirstRun) {
    EXPECT_EQ(engine::RunLog().text(), "");
}

TEST(RunLog, HoldsCommandLinesAndOutcomeInOrder) {
    engine::RunLog log;
    log.begin("tool -i \"a.wav\" \"b.mp3\"");
    log.addLine("input: a.wav");
    // Before end(), text() closes with a "Running" line after the tool's lines, and every part,
    // including the "Command line: " prefix line, ends in a line feed.
    EXPECT_EQ(log.text(), "Command line: tool -i \"a.wav\" \"b.mp3\"\ninput: a.wav\nRunning\n");
    log.addLine("done");
    // end() replaces the "Running" trailer with the outcome text instead of adding it after that
    // trailer.
    log.end("Finished: b.mp3");
    EXPECT_EQ(log.text(),
              "Command line: tool -i \"a.wav\" \"b.mp3\"\ninput: a.wav\ndone\nFinished: b.mp3\n");
}

TEST(RunLog, KeepsTheNewestLinesWithinItsBoundAndSaysWhatWentMissing) {
    engine::RunLog log(20); // each line below takes 5 bytes with its line feed
    log.begin("cmd");
    for (const char* line : {"l001", "l002", "l003", "l004", "l005", "l006"})
        log.addLine(line);
    log.end("Stopped");
    // Six 5-byte lines make 30 bytes against the bound of 20, so the two oldest (10 bytes) go and
    // four remain; the command line and outcome lie outside the bound.
    EXPECT_EQ(log.text(), "Command line: cmd\n"
                          "[2 earlier lines (10 bytes) dropped to keep the log short]\n"
                          "l003\nl004\nl005\nl006\nStopped\n");
}

TEST(RunLog, ANewRunStartsAFreshLog) {
    engine::RunLog log(8);
    log.begin("first");
    log.addLine("aaaa");
    log.addLine("bbbb");
    log.addLine("cccc");
    log.end("Stopped");
    log.begin("second");
    log.addLine("dddd");
    // begin() clears the earlier run's lines, drop notice and outcome, and the one 5-byte line
    // fits within 8.
    EXPECT_EQ(log.text(), "Command line: second\ndddd\nRunning\n");
}

} // namespace
