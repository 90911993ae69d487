// Waiting out a demuxer that has no packet ready: short pauses that grow to a ceiling, a fresh
// start after every packet, and an end once the source has been silent for the whole limit.
#include "input/read_patience.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <vector>

using namespace std::chrono_literals;
using tool::ReadPatience;

namespace {

struct Recorder {
    std::vector<std::chrono::milliseconds> pauses;
    ReadPatience::Sleep sleep() {
        return [this](std::chrono::milliseconds pause) { pauses.push_back(pause); };
    }
    std::chrono::milliseconds total() const {
        return std::accumulate(pauses.begin(), pauses.end(), 0ms);
    }
};

TEST(ReadPatience, PausesGrowToTenMillisecondsAndNeverSpin) {
    Recorder recorder;
    ReadPatience patience(1s, recorder.sleep());
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(patience.waitForMore());
    }
    const std::vector<std::chrono::milliseconds> expected{1ms,  2ms,  4ms,  8ms,
                                                          10ms, 10ms, 10ms, 10ms};
    EXPECT_EQ(recorder.pauses, expected);
}

TEST(ReadPatience, GivesUpAfterTheLimitOfSilence) {
    Recorder recorder;
    ReadPatience patience(100ms, recorder.sleep());
    int reads = 0;
    while (patience.waitForMore()) {
        ++reads;
        ASSERT_LT(reads, 1000) << "never gave up";
    }
    EXPECT_EQ(recorder.total(), 100ms);
    EXPECT_FALSE(patience.waitForMore());
}

TEST(ReadPatience, APacketStartsTheWaitingAfresh) {
    Recorder recorder;
    ReadPatience patience(30ms, recorder.sleep());
    // A source that delivers now and then never runs out of patience, however long it runs.
    for (int packet = 0; packet < 50; ++packet) {
        for (int again = 0; again < 5; ++again) {
            ASSERT_TRUE(patience.waitForMore()) << "packet " << packet;
        }
        patience.delivered();
    }
    EXPECT_EQ(recorder.pauses.front(), 1ms);
    EXPECT_EQ(recorder.pauses[5], 1ms);
}

} // namespace
