// A stop aimed at the end of a run, where the finished file is renamed onto the destination:
// wherever the signal lands, the tool's report and the disk agree. Either the run ends 0 with
// its "done:" line and the new file in place, or it ends 128 + the signal with the earlier
// destination untouched; never a temporary file left behind.
#include "media_maker.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

using namespace tool_test;
namespace fs = std::filesystem;

namespace {

const std::string Earlier = "earlier result";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool hasLine(const ToolRun& run, const std::string& prefix) {
    return countLines(run, prefix) > 0;
}

struct Stop {
    const char* name;
    int signal; // 0: the reader of the output goes away instead
};

const Stop stops[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT},   {"SIGHUP", SIGHUP},
                      {"SIGQUIT", SIGQUIT}, {"SIGPIPE", SIGPIPE}, {"reader gone", 0}};

// How long a run usually takes from its "output:" line to its end: the middle of a few.
std::chrono::microseconds endingTime(const std::vector<std::string>& arguments) {
    std::vector<std::chrono::microseconds> times;
    for (int i = 0; i < 5; ++i) {
        RunningTool tool(arguments);
        EXPECT_TRUE(tool.waitForLine("output:"));
        const auto start = std::chrono::steady_clock::now();
        const ToolRun run = tool.finish();
        EXPECT_EQ(run.exitCode, 0) << run.output;
        times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

TEST(StopRace, TheReportAndTheDiskAgreeWhereverTheSignalLands) {
    TempFolder folder;
    writeWav(folder / "tiny.wav", 8000, 1, 0.1);
    const fs::path destination = folder / "out.wav";
    const std::vector<std::string> arguments{"-i", (folder / "tiny.wav").string(), "-y",
                                             destination.string()};
    const auto span = endingTime(arguments);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // The finished file is renamed early in this span: most of it is the process ending.
    std::uniform_int_distribution<long> delay(0, span.count());

    int replaced = 0;
    int kept = 0;
    for (int i = 0; i < 200; ++i) {
        const Stop& stop = stops[i % std::size(stops)];
        SCOPED_TRACE(std::string(stop.name) + ", run " + std::to_string(i));
        std::ofstream(destination, std::ios::trunc) << Earlier;
        RunningTool tool(arguments);
        ASSERT_TRUE(tool.waitForLine("output:"));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        if (stop.signal != 0) {
            tool.signal(stop.signal);
        } else {
            tool.closeOutput();
        }
        const ToolRun run = tool.finish();

        EXPECT_TRUE(partFiles(folder.path()).empty()) << run.output;
        if (run.exitCode == 0) {
            ++replaced;
            EXPECT_TRUE(readAll(destination) != Earlier) << "not replaced\n" << run.output;
            EXPECT_TRUE(stop.signal == 0 || run.lastLine().starts_with("done: ")) << run.output;
        } else {
            ++kept;
            EXPECT_EQ(run.exitCode, 128 + (stop.signal != 0 ? stop.signal : SIGPIPE)) << run.output;
            EXPECT_TRUE(readAll(destination) == Earlier) << "replaced\n" << run.output;
            EXPECT_FALSE(hasLine(run, "done: ")) << run.output;
        }
        if (HasFailure()) {
            break;
        }
    }
    std::cout << "stopped at the end of a run: " << replaced << " finished, " << kept
              << " stopped\n";
}

// A stop soon after the start, where the temporary file is created and announced: the file
// is never left behind, announced or not.
TEST(StopRace, AStopAroundTheCreationOfTheTemporaryFileLeavesNothing) {
    TempFolder folder;
    writeWav(folder / "tiny.wav", 8000, 1, 0.1);
    const std::vector<std::string> arguments{"-i", (folder / "tiny.wav").string(), "-y",
                                             (folder / "out.wav").string()};
    std::vector<std::chrono::microseconds> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        RunningTool tool(arguments);
        ASSERT_TRUE(tool.waitForLine("temporary:"));
        times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start));
        tool.finish();
    }
    std::sort(times.begin(), times.end());
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(times[2].count() / 2, times[2].count() * 3 / 2);

    for (int i = 0; i < 100 && !HasFailure(); ++i) {
        const Stop& stop = stops[i % 5];
        SCOPED_TRACE(std::string(stop.name) + ", run " + std::to_string(i));
        std::filesystem::remove(folder / "out.wav");
        RunningTool tool(arguments);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        tool.signal(stop.signal);
        const ToolRun run = tool.finish();

        EXPECT_TRUE(partFiles(folder.path()).empty()) << run.output;
        EXPECT_EQ(fs::exists(folder / "out.wav"), run.exitCode == 0) << run.output;
    }
}

} // namespace
