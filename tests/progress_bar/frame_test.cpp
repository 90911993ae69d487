#include "bar_fixture.h"
#include "controls/progress_bar/bar_pictures.h"

#include <gtest/gtest.h>

namespace progress_bar_test {
namespace {

using common::VbFalse;
using common::VbTrue;

constexpr common::Colour White = 0x00FFFFFF;

// The bar of the main window restored running: its first frame draws the glow at its design
// position, 360 twips = buffer column 24, and 25 twips down = row 2 (1.67 rounded). The track
// body is painted 10 twips down = row 1, 15 rows high; the buffer is 180 x 21 pixels.
class BarFirstFrame : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(placed.timer().tick()); }

    PlacedBar placed{5535, savedState(VbTrue, VbFalse)};
    const graphics::Picture& glow = *progress_bar::barPictures().crystal;
    const graphics::Picture& body = *progress_bar::barPictures().barBody;
};

TEST_F(BarFirstFrame, GlowCoversItsColumnsAndRows) {
    const graphics::Picture& frame = placed.frame();
    ASSERT_EQ(frame.width(), 180);
    ASSERT_EQ(frame.height(), 21);
    for (int y = 0; y < glow.height(); ++y)
        for (int x = 0; x < glow.width(); ++x)
            ASSERT_EQ(frame.colour(24 + x, 2 + y), glow.colour(x, y)) << x << "," << y;
}

TEST_F(BarFirstFrame, GlowIsClippedAtTheBufferEdge) {
    // 2400 twips = column 160: the glow's first 20 columns fit, the rest is cut off.
    placed.bar.layers().ImgCrystal.setLeft(2400);
    ASSERT_TRUE(placed.timer().tick());
    const graphics::Picture& frame = placed.frame();
    ASSERT_EQ(frame.width(), 180);
    for (int y = 0; y < glow.height(); ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(frame.colour(160 + x, 2 + y), glow.colour(x, y)) << x << "," << y;
    EXPECT_EQ(frame.colour(159, 8), body.colour(0, 7));
}

TEST_F(BarFirstFrame, TrackBodyAroundTheGlowAndWhiteBelowIt) {
    const graphics::Picture& frame = placed.frame();
    for (int y = 0; y < body.height(); ++y) {
        EXPECT_EQ(frame.colour(23, 1 + y), body.colour(0, y)) << y;
        EXPECT_EQ(frame.colour(100, 1 + y) == body.colour(0, y), y == 0 || y == 14) << y;
    }
    for (int y = 16; y < frame.height(); ++y)
        EXPECT_EQ(frame.colour(100, y), White) << y;
    EXPECT_EQ(frame.colour(100, 0), White);
}

TEST_F(BarFirstFrame, GlowsBrightMiddleIsGreenAndItsEndsFadeTowardsWhite) {
    const graphics::Picture& frame = placed.frame();
    const common::Colour middle = frame.colour(24 + 57, 8);
    EXPECT_GT(common::greenOf(middle), common::redOf(middle) + 80);
    EXPECT_GT(common::greenOf(middle), common::blueOf(middle) + 80);
    const common::Colour end = frame.colour(24, 8);
    EXPECT_GE(common::redOf(end), 245);
    EXPECT_GE(common::blueOf(end), 245);
}

TEST_F(BarFirstFrame, ScreenShowsTheFrameTwiceAsWideInTheDisplayLayer) {
    const graphics::Surface screen = placed.host.composedImage();
    // The display layer: 15 twips = pixel 1, 5485 twips = 366 pixels wide for 180 columns.
    const double scale = 366.0 / 180.0;
    const int glowMiddle = 24 + 57;
    const int onScreen = 1 + static_cast<int>((glowMiddle + 0.5) * scale);
    EXPECT_EQ(screen.pixel(onScreen, 8), placed.frame().colour(glowMiddle, 8));
    // Just after the display layer: the dark edge at 5500 twips = pixel 367 (366.7 rounded).
    const auto& edge = *progress_bar::barPictures().backRightEdge;
    EXPECT_EQ(screen.pixel(367, 1 + 7), edge.colour(0, 7));
}

TEST(BarPlainTrack, DisablingComposesEdgeAndBodyWithoutTheGlow) {
    PlacedBar placed(5535, savedState(VbTrue, VbFalse));
    placed.timer().tick();
    placed.bar.setEnable(VbFalse);
    const graphics::Picture& frame = placed.frame();
    const auto& body = *progress_bar::barPictures().barBody;
    for (int x = 2; x < frame.width(); ++x)
        for (int y = 0; y < body.height(); ++y)
            ASSERT_EQ(frame.colour(x, 1 + y), body.colour(0, y)) << x << "," << y;
}

TEST(BarIdle, TrackLayersShowAndTheUncoveredMarginsAreWhite) {
    PlacedBar placed;
    const graphics::Surface screen = placed.host.composedImage();
    ASSERT_EQ(screen.width(), 369);
    ASSERT_EQ(screen.height(), 17);
    const auto& pictures = progress_bar::barPictures();
    // Left end at pixels 0..20 (10 twips down = row 1), body from 16, right end from 347.
    EXPECT_EQ(screen.pixel(0, 1 + 7), pictures.barBackLeft->colour(0, 7));
    EXPECT_EQ(screen.pixel(100, 1 + 7), pictures.barBody->colour(0, 7));
    EXPECT_EQ(screen.pixel(347 + 20, 1 + 7), pictures.barBackRight->colour(20, 7));
    // Nothing shows above or below the track, not even the dark edge waiting at its first place.
    for (int x = 0; x < screen.width(); ++x) {
        ASSERT_EQ(screen.pixel(x, 0), White) << x;
        ASSERT_EQ(screen.pixel(x, 16), White) << x;
    }
    EXPECT_EQ(screen.pixel(368, 8), White);
}

} // namespace
} // namespace progress_bar_test
