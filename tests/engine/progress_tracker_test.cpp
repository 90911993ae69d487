// Time left: estimated from a smoothed speed, unknown until a few reports have come in.
#include "engine/tool_output/conversion_progress.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::ProgressSample;
using engine::ProgressTracker;

// Builds a sample the way a parsed line would look, with percent derived as 100 * seconds /
// duration, e.g. 30 of 120 gives 25; without a duration percent stays unset.
ProgressSample report(double seconds, std::optional<double> duration, std::optional<double> speed) {
    ProgressSample sample;
    sample.seconds = seconds;
    sample.durationSeconds = duration;
    sample.speed = speed;
    if (duration)
        sample.percent = 100 * seconds / *duration;
    return sample;
}

struct TimeLeftCase {
    const char* name;
    std::vector<ProgressSample> reports;
    std::optional<double> secondsLeft; // after the last report
};

// In "KnownAfterThreeReports" 100 - 30 = 70 s of media are left at speed 2, so 70 / 2 = 35; in
// "ReportsWithoutSpeedDoNotCount" a missing or zero speed is not counted, which leaves only two
// usable reports; in "NothingLeftAtTheEnd" seconds equal the duration, so 0 is left.
const TimeLeftCase Cases[] = {
    {"UnknownAfterOneReport", {report(10, 100, 2)}, std::nullopt},
    {"UnknownAfterTwoReports", {report(10, 100, 2), report(20, 100, 2)}, std::nullopt},
    {"KnownAfterThreeReports", {report(10, 100, 2), report(20, 100, 2), report(30, 100, 2)}, 35},
    {"ReportsWithoutSpeedDoNotCount",
     {report(10, 100, std::nullopt), report(20, 100, 0), report(30, 100, 2), report(40, 100, 2)},
     std::nullopt},
    // A sudden five times faster stretch moves the estimate only part of the way:
    // speed 2 + 0.3 * (10 - 2) = 4.4, so 60 s of media take 60 / 4.4 s.
    {"ASpeedJumpIsSmoothed",
     {report(10, 100, 2), report(20, 100, 2), report(30, 100, 2), report(40, 100, 10)},
     60 / 4.4},
    {"UnknownWithoutDuration",
     {report(10, std::nullopt, 2), report(20, std::nullopt, 2), report(30, std::nullopt, 2)},
     std::nullopt},
    {"NothingLeftAtTheEnd",
     {report(10, 100, 2), report(20, 100, 2), report(30, 100, 2), report(100, 100, 2)},
     0},
};

class TimeLeft : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(TimeLeft, FollowsTheReports) {
    ProgressTracker tracker;
    for (const ProgressSample& sample : GetParam().reports)
        tracker.add(sample);
    // Only the state after the last add is checked, not the values in between.
    const std::optional<double>& left = tracker.progress().secondsLeft;
    ASSERT_EQ(left.has_value(), GetParam().secondsLeft.has_value());
    if (left) {
        EXPECT_DOUBLE_EQ(*left, *GetParam().secondsLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TimeLeft, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// 725 s is 12 minutes 5 seconds, giving "12:05"; hours appear only from 3600 up, so 3723 gives
// "1:02:03"; a fraction does not show, and a negative count shows as zero.
TEST(ClockText, CountsMinutesAndHours) {
    EXPECT_EQ(engine::clockText(0), "0:00");
    EXPECT_EQ(engine::clockText(12.4), "0:12");
    EXPECT_EQ(engine::clockText(725), "12:05");
    EXPECT_EQ(engine::clockText(3723), "1:02:03");
    EXPECT_EQ(engine::clockText(-5), "0:00");
}

TEST(ProgressTracker, TakesTheLatestReportsFieldsAndClearsForANewRun) {
    ProgressTracker tracker;
    tracker.add(report(30, 120, 1.5));
    EXPECT_DOUBLE_EQ(tracker.progress().convertedSeconds, 30);
    // 25 comes from report(), which works it out as 100 * 30 / 120.
    EXPECT_DOUBLE_EQ(*tracker.progress().percent, 25);
    EXPECT_DOUBLE_EQ(*tracker.progress().durationSeconds, 120);
    EXPECT_DOUBLE_EQ(*tracker.progress().speed, 1.5);

    // After clear every field is back to its empty state, and secondsLeft with them, as for a run
    // that has had no report.
    tracker.clear();
    EXPECT_EQ(tracker.progress().convertedSeconds, 0);
    EXPECT_FALSE(tracker.progress().percent);
    EXPECT_FALSE(tracker.progress().durationSeconds);
    EXPECT_FALSE(tracker.progress().speed);
    EXPECT_FALSE(tracker.progress().secondsLeft);
}

} // namespace
