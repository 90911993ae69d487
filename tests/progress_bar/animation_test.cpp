/*
 * Drives the progress bar's animation through its fake timer and its Enable and Pause setters. The
 * tests check the glow's position in twips, the timer's interval and enabled state, the right
 * end's visibility and the frame composed into ImgBase. A running tick draws the frame with the
 * glow where it stands and then moves the glow 20 twips. Once the glow has passed the width it
 * wraps and waits 500 for one tick. Pause stops the ticks. Enable False shows the plain track, and
 * a later tick shows the right end and stops the timer.
 */
#include "bar_fixture.h"

#include <gtest/gtest.h>

namespace progress_bar_test {
namespace {

using common::VbFalse;
using common::VbTrue;

// 360 twips is 24 pixels, so column 24 holds glow column 0; after the move to 380 (25.33 pixels)
// the second tick draws it from column 25.
TEST(BarTick, GlowMovesTwentyAndIsDrawnWhereItStoodBeforeTheMove) {
    PlacedBar placed(5535, savedState(VbTrue, VbFalse));
    ASSERT_EQ(placed.glowLeft(), 360); // the design position
    ASSERT_TRUE(placed.timer().tick());
    EXPECT_EQ(placed.glowLeft(), 380);
    // Drawn at 360 twips = 24 pixels: the glow's first column lands there, not at 25.
    const auto& glow = *placed.bar.layers().ImgCrystal.picture();
    // Buffer row 8 is glow row 6, because the glow starts at buffer row 2.
    EXPECT_EQ(placed.frame().colour(24, 8), glow.colour(0, 6));
    EXPECT_EQ(placed.frame().colour(25, 8), glow.colour(1, 6));
    ASSERT_TRUE(placed.timer().tick());
    EXPECT_EQ(placed.glowLeft(), 400);
    EXPECT_EQ(placed.frame().colour(25, 8), glow.colour(0, 6));
}

TEST(BarTick, RunningFrameHidesTheRightEndAndMovesTheEdgeAfterTheDisplay) {
    PlacedBar placed(5535, savedState(VbTrue, VbFalse));
    ASSERT_TRUE(placed.bar.layers().ImgBarBackRight.visible());
    placed.timer().tick();
    const auto& layers = placed.bar.layers();
    EXPECT_FALSE(layers.ImgBarBackRight.visible());
    // The first running tick narrows the display layer to 5485 twips and moves the dark edge to
    // 5500, just after it.
    EXPECT_EQ(layers.ImgBase.width(), 5485);
    EXPECT_EQ(layers.ImgBackRight.left(), 5500);
    EXPECT_EQ(layers.ImgBackRight.top(), 10);
    EXPECT_EQ(placed.timer().interval(), 1);
}

// setEnable puts the glow at -2000, so the first frame is drawn with the glow wholly left of the
// buffer, and only then does it move to -1980.
TEST(BarTick, StartFromEnableShowsNoGlowOnTheFirstFrame) {
    PlacedBar placed;
    placed.bar.setEnable(VbTrue);
    EXPECT_EQ(placed.glowLeft(), -2000);
    placed.timer().tick();
    EXPECT_EQ(placed.glowLeft(), -1980);
    const graphics::Picture& frame = placed.frame();
    const auto& body = *placed.bar.layers().ImgBar.picture();
    // Row 8 of the buffer is row 7 of the track body: the glow is wholly outside.
    for (int x = 2; x < frame.width(); ++x)
        ASSERT_EQ(frame.colour(x, 8), body.colour(0, 7)) << x;
}

// Width 6000 is a multiple of the step from -2000, so the glow stands exactly on it once.
TEST(BarTick, WrapsOnlyWhenTheGlowPassesTheWidthThenPausesForOneInterval) {
    PlacedBar placed(6000);
    placed.bar.setEnable(VbTrue);
    // 400 ticks of 20 take the glow from -2000 to exactly 6000; standing on the width is not past
    // it, so nothing wraps yet.
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(placed.timer().tick());
    EXPECT_EQ(placed.glowLeft(), 6000);
    EXPECT_EQ(placed.timer().interval(), 1);

    // The wrap tick leaves the glow at -1800 with interval 500; the next tick moves it on by 20
    // and restores interval 1.
    placed.timer().tick();
    EXPECT_EQ(placed.glowLeft(), -1800);
    EXPECT_EQ(placed.timer().interval(), 500);

    placed.timer().tick();
    EXPECT_EQ(placed.glowLeft(), -1780);
    EXPECT_EQ(placed.timer().interval(), 1);
}

// Idle ticks build no frame; the single tick only brings back the right end and then stops the
// timer.
TEST(BarTick, FirstTickWithoutEnableShowsTheRightEndAndStopsTheTimer) {
    PlacedBar placed;
    ASSERT_TRUE(placed.timer().enabled()); // enabled at creation
    placed.bar.layers().ImgBarBackRight.setVisible(false);
    EXPECT_TRUE(placed.timer().tick());
    EXPECT_TRUE(placed.bar.layers().ImgBarBackRight.visible());
    EXPECT_FALSE(placed.timer().enabled());
    EXPECT_EQ(placed.bar.layers().ImgBase.picture(), nullptr); // idle: no frame yet
}

// A restored Pause still lets the first tick run and move the glow.
TEST(BarTick, RestoredWithPauseStillRunsItsFirstTick) {
    PlacedBar placed(5535, savedState(VbTrue, VbTrue));
    EXPECT_TRUE(placed.timer().tick());
    EXPECT_EQ(placed.glowLeft(), 380);
}

// Each write is reported, even a repeat of the same value.
TEST(BarSetters, EveryWriteReportsItsPropertyByName) {
    PlacedBar placed;
    placed.bar.setEnable(VbTrue);
    placed.bar.setEnable(VbTrue);
    placed.bar.setPause(VbFalse);
    placed.bar.setEnable(VbFalse);
    EXPECT_EQ(placed.host.changeReports(),
              (std::vector<std::string>{"Enable", "Enable", "Pause", "Enable"}));
}

// Writing 1 stores 1, yet Enable acts as not true (the timer stays off and the plain track is
// drawn) and Pause acts as not paused, which turns the timer on.
TEST(BarSetters, OnlyExactlyTrueCountsAsTrue) {
    PlacedBar placed;
    placed.timer().setEnabled(false);
    placed.bar.setEnable(1);
    EXPECT_EQ(placed.bar.Enable(), 1);
    EXPECT_FALSE(placed.timer().enabled());
    ASSERT_NE(placed.bar.layers().ImgBase.picture(), nullptr); // the plain track

    placed.bar.setPause(1);
    EXPECT_TRUE(placed.timer().enabled());
}

// Enabling again after 50 ticks puts the glow back at its start with no 500 wait.
TEST(BarStateTable, EnableAgainWhileRunningRestartsTheGlowWithoutAPause) {
    PlacedBar placed;
    placed.bar.setEnable(VbTrue);
    for (int i = 0; i < 50; ++i)
        placed.timer().tick();
    placed.bar.setEnable(VbTrue);
    EXPECT_EQ(placed.glowLeft(), -2000);
    EXPECT_EQ(placed.timer().interval(), 1);
    EXPECT_TRUE(placed.timer().enabled());
}

TEST(BarStateTable, PauseFreezesTheLastFrameAndResumesFromTheSamePlace) {
    PlacedBar placed;
    placed.bar.setEnable(VbTrue);
    for (int i = 0; i < 150; ++i)
        placed.timer().tick();
    const double stoodAt = placed.glowLeft();
    const graphics::PicturePtr lastFrame = placed.bar.layers().ImgBase.picture();

    placed.bar.setPause(VbTrue);
    // While paused a tick does nothing and returns false, leaving the frame and glow as they were.
    EXPECT_FALSE(placed.timer().tick());
    EXPECT_EQ(placed.bar.layers().ImgBase.picture(), lastFrame);
    EXPECT_EQ(placed.glowLeft(), stoodAt);

    placed.bar.setPause(VbFalse);
    EXPECT_TRUE(placed.timer().tick());
    EXPECT_EQ(placed.glowLeft(), stoodAt + 20);
}

// Disabling while paused resets the glow and draws the plain track at once, but no tick runs, so
// the right end stays hidden.
TEST(BarStateTable, DisableWhileFrozenShowsThePlainTrackAtOnceAndKeepsTheRightEndHidden) {
    PlacedBar placed;
    placed.bar.setEnable(VbTrue);
    for (int i = 0; i < 150; ++i)
        placed.timer().tick();
    placed.bar.setPause(VbTrue);

    placed.bar.setEnable(VbFalse);
    EXPECT_EQ(placed.glowLeft(), -2000);
    EXPECT_FALSE(placed.timer().enabled());
    EXPECT_FALSE(placed.bar.layers().ImgBarBackRight.visible());
    const graphics::Picture& frame = placed.frame();
    const auto& body = *placed.bar.layers().ImgBar.picture();
    for (int x = 2; x < frame.width(); ++x)
        ASSERT_EQ(frame.colour(x, 8), body.colour(0, 7)) << x;
}

TEST(BarStateTable, UnpauseWhileDisabledGivesOneTickThatShowsTheRightEnd) {
    PlacedBar placed;
    placed.bar.setEnable(VbTrue);
    placed.timer().tick();
    placed.bar.setEnable(VbFalse);
    // The timer keeps running after Enable False, and its next tick stops it.
    EXPECT_TRUE(placed.timer().enabled()); // Enable False leaves the timer alone
    placed.timer().tick();
    EXPECT_FALSE(placed.timer().enabled());

    placed.bar.layers().ImgBarBackRight.setVisible(false);
    // Unpausing turns the timer on for one tick, which shows the right end and stops the timer
    // again, so a further tick returns false.
    placed.bar.setPause(VbFalse);
    EXPECT_TRUE(placed.timer().tick());
    EXPECT_TRUE(placed.bar.layers().ImgBarBackRight.visible());
    EXPECT_FALSE(placed.timer().enabled());
    EXPECT_FALSE(placed.timer().tick());
}

TEST(BarStateTable, DisableAfterRunningShowsThePlainTrackThenTheRightEndOnTheNextTick) {
    PlacedBar placed;
    placed.bar.setEnable(VbTrue);
    for (int i = 0; i < 150; ++i)
        placed.timer().tick();
    placed.bar.setEnable(VbFalse);
    // The right end stays hidden until the next tick.
    EXPECT_FALSE(placed.bar.layers().ImgBarBackRight.visible());
    placed.timer().tick();
    EXPECT_TRUE(placed.bar.layers().ImgBarBackRight.visible());
    EXPECT_FALSE(placed.timer().enabled());
}

} // namespace
} // namespace progress_bar_test
