// The percent shown while a conversion runs, from the stated duration and the bytes read.
#include "report/progress_estimate.h"

#include <gtest/gtest.h>

namespace {

struct PercentCase {
    const char* name;
    int64_t positionSeconds;
    int64_t durationSeconds; // 0: unknown
    int64_t bytesRead;
    int64_t inputBytes; // 0: unknown
    std::optional<double> percent;
};

constexpr int64_t second = 1000000;

const PercentCase percentCases[] = {
    {"HalfwayByBoth", 5, 10, 500, 1000, 50.0},
    {"BytesAheadOfTime", 2, 10, 500, 1000, 50.0},
    // A header that states ten minutes for a two-second file: the bytes keep it moving.
    {"StatedDurationTooLong", 1, 600, 600, 1000, 60.0},
    // Past a stated duration that was too short: the bytes say how far, not a stuck 100.
    {"StatedDurationTooShort", 30, 10, 250, 1000, 25.0},
    {"UnknownDurationByBytes", 7, 0, 400, 1000, 40.0},
    {"UnknownSizeByTime", 3, 12, 0, 0, 25.0},
    {"NothingKnown", 3, 0, 0, 0, std::nullopt},
    {"AtTheStatedEndStillRunning", 10, 10, 0, 0, 99.9},
    {"EverythingReadStillRunning", 4, 10, 1000, 1000, 99.9},
    {"NothingYet", 0, 10, 0, 1000, 0.0},
};

class RunningPercent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(RunningPercent, FollowsTheBetterMeasureAndStaysBelowTheEnd) {
    const PercentCase& c = GetParam();
    const std::optional<double> percent = tool::runningPercent(
        c.positionSeconds * second, c.durationSeconds * second, c.bytesRead, c.inputBytes);
    ASSERT_EQ(percent.has_value(), c.percent.has_value());
    if (percent) {
        EXPECT_NEAR(*percent, *c.percent, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RunningPercent, ::testing::ValuesIn(percentCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
