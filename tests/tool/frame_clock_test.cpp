// The times decoded pictures get: a picture stamped far from the one before it and from its
// own decoding time is placed right after the one before, a gap is kept only where a stated
// duration bounds the output, and a stated picture duration is believed only where it fits
// the picture rate.
#include "timing/frame_clock.h"
#include "timing/timestamp_repairs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int64_t hours = 23'820'000; // 6 h 37 min in milliseconds

struct Picture {
    int64_t pts;
    int64_t dts;
    int64_t duration = 0;
};

struct ClockCase {
    const char* name;
    bool boundGaps;
    std::vector<Picture> pictures;
    std::vector<int64_t> stamped;
    int64_t end;
    int repairs;
};

// Milliseconds, 25 pictures a second: a picture lasts 40 unless it says otherwise.
const ClockCase clockCases[] = {
    {"Steady", false, {{0, 0}, {40, 40}, {80, 80}}, {0, 40, 80}, 120, 0},
    {"ReorderedPictures",
     false,
     {{80, 0}, {0, 40}, {40, 80}, {200, 120}},
     {80, 0, 40, 200},
     240,
     0},
    {"StrayForwards", false, {{0, 0}, {40, 40}, {hours, 80}, {120, 120}}, {0, 40, 80, 120}, 160, 1},
    {"StrayBackwards",
     false,
     {{hours, hours}, {hours + 40, hours + 40}, {0, hours + 80}},
     {hours, hours + 40, hours + 80},
     hours + 120,
     1},
    {"FirstPictureStray", false, {{hours, 0}, {40, 40}}, {0, 40}, 80, 1},
    {"GapKeptUnderAStatedDuration",
     false,
     {{0, 0}, {40, 40}, {30'040, 30'040}},
     {0, 40, 30'040},
     30'080,
     0},
    {"GapClosedWithoutAStatedDuration",
     true,
     {{0, 0}, {40, 40}, {30'040, 30'040}, {30'120, 30'120}, {30'160, 30'160}},
     {0, 40, 80, 160, 200},
     240,
     1},
    {"ShortGapKeptWithoutAStatedDuration",
     true,
     {{0, 0}, {40, 40}, {5'040, 5'040}},
     {0, 40, 5'040},
     5'080,
     0},
    {"MillisecondDurationIsNotBelieved", false, {{0, 0, 1}, {40, 40, 1}}, {0, 40}, 80, 0},
    {"VariableDurationIsBelieved", false, {{0, 0, 100}, {100, 100, 25}}, {0, 100}, 125, 0},
    {"DurationOfMinutesIsNotBelieved", false, {{0, 0, 600'000}}, {0}, 40, 0},
};

class FrameClockTable : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FrameClockTable, StampsPicturesAmongTheirNeighbours) {
    const ClockCase& item = GetParam();
    tool::TimestampRepairs repairs;
    tool::FrameClock clock(AVRational{1, 1000}, AVRational{25, 1}, 0, item.boundGaps, repairs);
    std::vector<int64_t> stamped;
    for (const Picture& picture : item.pictures) {
        const std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(
            av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
        frame->best_effort_timestamp = picture.pts;
        frame->pkt_dts = picture.dts;
        frame->pkt_duration = picture.duration;
        clock.stampVideo(frame.get());
        stamped.push_back(frame->pts);
    }
    EXPECT_EQ(stamped, item.stamped);
    EXPECT_EQ(clock.end(), item.end);
    EXPECT_EQ(repairs.count(), item.repairs);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameClockTable, ::testing::ValuesIn(clockCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
