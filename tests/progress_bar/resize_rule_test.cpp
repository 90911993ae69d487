#include "bar_fixture.h"

#include <gtest/gtest.h>

namespace progress_bar_test {
namespace {

// The rule's figures, in exact twips.
struct ResizeCase {
    double requestedWidth;
    double width;
    std::int32_t innerWidth;
    double bodyLeft, bodyRight; // ImgBarBackMid
    double rightEndLeft;        // ImgBarBackRight
    double displayWidth;        // ImgBase
    double bufferOuterWidth;    // picTemp
};

class BarResizeRule : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(BarResizeRule, LaysOutTheTrackFromTheWidth) {
    const ResizeCase& c = GetParam();
    ExactTwipsHost host;
    progress_bar::VistaProgress bar(host);
    host.attachExact(bar);
    host.setHeight(1000);
    host.setWidth(c.requestedWidth);

    const auto& layers = bar.layers();
    EXPECT_EQ(host.width(), c.width);
    EXPECT_EQ(host.height(), 255);
    EXPECT_EQ(bar.innerWidth(), c.innerWidth);
    EXPECT_EQ(layers.ImgBarBackMid.left(), c.bodyLeft);
    EXPECT_EQ(layers.ImgBarBackMid.left() + layers.ImgBarBackMid.width(), c.bodyRight);
    EXPECT_EQ(layers.ImgBarBackRight.left(), c.rightEndLeft);
    EXPECT_EQ(layers.ImgBarBackRight.left() + layers.ImgBarBackRight.width(), c.rightEndLeft + 315);
    EXPECT_EQ(layers.ImgBase.left(), 15);
    EXPECT_EQ(layers.ImgBase.width(), c.displayWidth);
    EXPECT_FLOAT_EQ(static_cast<float>(bar.picTemp().outerWidth()),
                    static_cast<float>(c.bufferOuterWidth));
}

INSTANTIATE_TEST_SUITE_P(
    Widths, BarResizeRule,
    ::testing::Values(
        // The main window's bar: body 240..5200, right end 5200..5515, display 15..5530.
        ResizeCase{5535, 5535, 5460, 240, 5200, 5200, 5515, 2767.5},
        // The minimum: a body 75 wide, the right end 315..630.
        ResizeCase{650, 650, 575, 240, 315, 315, 630, 325},
        // Anything narrower becomes the minimum.
        ResizeCase{649.5, 650, 575, 240, 315, 315, 630, 325},
        ResizeCase{0, 650, 575, 240, 315, 315, 630, 325},
        // Inner width = Width - 75 rounded halves to even: 662.5 -> 588, 663.5 -> 588.
        ResizeCase{737.5, 737.5, 662, 240, 402, 402, 717.5, 368.75},
        ResizeCase{738.5, 738.5, 664, 240, 404, 404, 718.5, 369.25}));

TEST(BarResizeRuleOnAPixelHost, KeepsTheHeightAndTheNearestWholePixelMinimum) {
    PlacedBar placed(5535);
    for (double height : {0.0, 15.0, 255.0, 3015.0}) {
        placed.host.setHeight(height);
        EXPECT_EQ(placed.host.height(), 255) << height;
    }
    // 650 twips are 43.3 pixels; the window keeps 43 of them.
    placed.host.setWidth(100);
    EXPECT_EQ(placed.host.width(), 645);
    EXPECT_EQ(placed.bar.layers().ImgBarBackMid.width(), 70);
}

TEST(BarPictureBuffer, DrawingSurfaceIsTheOuterSizeLessASunkenFrameOfTwoPixels) {
    PlacedBar placed(5535);
    // 2767.5 twips are 184.5 pixels, kept as 184 (halves to even), less 2 x 2 for the frame.
    EXPECT_EQ(placed.bar.picTemp().surface().width(), 180);
    EXPECT_EQ(placed.bar.picTemp().surface().height(), 21);
    EXPECT_EQ(placed.bar.picTemp().outerHeight() - placed.bar.picTemp().scaleHeight(), 60);
    EXPECT_EQ(placed.bar.picTemp().scaleHeight(), 315);
}

} // namespace
} // namespace progress_bar_test
