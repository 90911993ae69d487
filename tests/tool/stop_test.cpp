// A stop in mid-run (SIGTERM, SIGINT, or the reader of the output going away) removes the
// unfinished temporary file, leaves an earlier destination untouched and ends with a non-zero
// status.
#include "media_maker.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

using namespace tool_test;

namespace {

struct StopCase {
    const char* name;
    int signal; // 0: close the output pipe instead
};

class StopInMidRun : public ::testing::TestWithParam<StopCase> {
protected:
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        makeLongClip(s_folder->path() / "long.avi");
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    static TempFolder* s_folder;
};

TempFolder* StopInMidRun::s_folder = nullptr;

TEST_P(StopInMidRun, RemovesThePartAndKeepsTheEarlierDestination) {
    const auto destination = s_folder->path() / (std::string(GetParam().name) + ".mov");
    std::ofstream(destination) << "earlier result";
    // x264 at 1280x720: slow enough to be caught in the middle.
    RunningTool tool({"-i", (s_folder->path() / "long.avi").string(), "-y", "-b", "2000", "-s",
                      "1280x720", "-acodec", "aac", destination.string()});
    ASSERT_TRUE(tool.waitForLine("progress:"));
    ASSERT_EQ(partFiles(s_folder->path()).size(), 1u);
    if (GetParam().signal != 0) {
        tool.signal(GetParam().signal);
    } else {
        tool.closeOutput();
    }
    const ToolRun run = tool.finish();
    EXPECT_TRUE(run.exitCode > 0) << run.output;
    EXPECT_TRUE(partFiles(s_folder->path()).empty());
    std::ifstream in(destination);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "earlier result");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopInMidRun,
                         ::testing::Values(StopCase{"Terminate", SIGTERM},
                                           StopCase{"Interrupt", SIGINT},
                                           StopCase{"ReaderGone", 0}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
