/*
 * Checks Surface::gradientFill, which shades the rectangle spanned by a GradientPair's two
 * vertices along its columns or down its rows. The helpers build grey vertices whose 8-bit levels
 * are scaled to 16-bit channels, wrap two of them into a pair, and read a pixel back through its
 * red channel alone. The cases cover the ramp in both modes and vertex orders, half-open coverage,
 * clipping that keeps the whole rectangle's ramp, empty and badly indexed rectangles, and separate
 * channels.
 */
#include "pixel_set.h"

#include <gtest/gtest.h>

namespace {

using graphics::GradientMode;
using graphics::GradientPair;
using graphics::GradientVertex;
using graphics::vertexChannel;

GradientVertex vertex(int x, int y, int grey) {
    return {x, y, vertexChannel(grey), vertexChannel(grey), vertexChannel(grey), 0};
}

// The shaped button's record: vertex 0 BaseColor, vertex 1 StateColor, upper-left 1, lower-right 0.
GradientPair pair(GradientVertex v0, GradientVertex v1) {
    GradientPair p;
    p.vertices[0] = v0;
    p.vertices[1] = v1;
    return p;
}

int greyAt(const graphics::Surface& s, int x, int y) {
    return common::redOf(s.pixel(x, y));
}

TEST(GradientVertex, ChannelsAreTimes256) {
    EXPECT_EQ(vertexChannel(255), 0xFF00);
    EXPECT_EQ(vertexChannel(1), 0x0100);
    EXPECT_EQ(vertexChannel(0), 0);
}

// Black at x 0 to white at x 10: the colours of columns 0..9.
const int rising[] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229};
// White at 0 to black at 10.
const int falling[] = {255, 229, 204, 178, 153, 127, 102, 76, 51, 25};

struct GradientCase {
    const char* name;
    GradientMode mode;
    GradientVertex v0;
    GradientVertex v1;
};

TEST(GradientFill, EachVertexColourAtItsOwnCoordinateInBothModesAndOrders) {
    const GradientCase cases[] = {
        {"horizontal, vertex 0 left", GradientMode::Horizontal, vertex(0, 0, 0),
         vertex(10, 10, 255)},
        {"horizontal, vertex 0 right", GradientMode::Horizontal, vertex(10, 10, 0),
         vertex(0, 0, 255)},
        {"horizontal, white vertex left", GradientMode::Horizontal, vertex(0, 0, 255),
         vertex(10, 10, 0)},
        {"vertical, vertex 0 top", GradientMode::Vertical, vertex(0, 0, 0), vertex(10, 10, 255)},
        {"vertical, vertex 0 bottom", GradientMode::Vertical, vertex(10, 10, 0), vertex(0, 0, 255)},
        {"vertical, white vertex 0 at the bottom", GradientMode::Vertical, vertex(0, 10, 255),
         vertex(10, 0, 0)},
    };
    for (const auto& c : cases) {
        auto surface = graphicstest::paperSurface(10, 10);
        EXPECT_TRUE(surface.gradientFill(pair(c.v0, c.v1), c.mode));
        const bool horizontal = c.mode == GradientMode::Horizontal;
        for (int i = 0; i < 10; ++i) {
            // Along the gradient the value follows the coordinate; across it nothing changes.
            const int along = horizontal ? greyAt(surface, i, 5) : greyAt(surface, 5, i);
            const int across = horizontal ? greyAt(surface, i, 9) : greyAt(surface, 9, i);
            // True when the black end lies at coordinate 0: vertex 0 is black and sits at 0 on the
            // gradient axis, or it is white and sits at 10. For "vertical, white vertex 0 at the
            // bottom", v0 is white at y 10, so both sides are false and the column rises.
            const bool blackAtZero = (c.v0.red == 0) == ((horizontal ? c.v0.x : c.v0.y) == 0);
            // rising[i] is (0xFF00 * i / 10) >> 8, truncated: i = 3 gives 19584 >> 8 = 76.
            // falling[i] uses 10 - i instead, so i = 1 gives 58752 >> 8 = 229 rather than 255 -
            // 25.
            const int expected = blackAtZero ? rising[i] : falling[i];
            EXPECT_EQ(along, expected) << c.name << " at " << i;
            EXPECT_EQ(across, along) << c.name << " at " << i;
        }
    }
}

TEST(GradientFill, CoversLeftToRightMinusOneOnly) {
    auto surface = graphicstest::paperSurface(10, 8);
    EXPECT_TRUE(
        surface.gradientFill(pair(vertex(6, 5, 0), vertex(2, 1, 0)), GradientMode::Horizontal));
    graphicstest::PixelSet expected;
    for (int y = 1; y < 5; ++y)
        for (int x = 2; x < 6; ++x)
            expected.insert({x, y});
    EXPECT_EQ(graphicstest::inked(surface), expected);
}

TEST(GradientFill, ClipsToTheSurfaceKeepingTheGradientOfTheWholeRectangle) {
    auto surface = graphicstest::paperSurface(10, 4);
    EXPECT_TRUE(surface.gradientFill(pair(vertex(-10, -3, 0), vertex(30, 9, 255)),
                                     GradientMode::Horizontal));
    // x = 0 lies a quarter of the way from -10 to 30.
    EXPECT_EQ(greyAt(surface, 0, 0), 0x3FC0 >> 8);
    // Column 9 lies 19 of the 40 units from -10 to 30: 0xFF00 * 19 / 40 = 31008, and 31008 >> 8 =
    // 121. Row 3 makes no difference in horizontal mode.
    EXPECT_EQ(greyAt(surface, 9, 3), (0xFF00 * 19 / 40) >> 8);
}

TEST(GradientFill, EmptyRectangleDrawsNothingAndBadIndexFails) {
    auto surface = graphicstest::paperSurface(6, 6);
    EXPECT_TRUE(
        surface.gradientFill(pair(vertex(3, 0, 0), vertex(3, 6, 0)), GradientMode::Horizontal));
    EXPECT_TRUE(graphicstest::inked(surface).empty());
    GradientPair bad = pair(vertex(0, 0, 0), vertex(6, 6, 0));
    // The pair holds only vertices 0 and 1, so index 2 names neither: the fill returns false and
    // paints nothing.
    bad.rect.upperLeft = 2;
    EXPECT_FALSE(surface.gradientFill(bad, GradientMode::Vertical));
    EXPECT_TRUE(graphicstest::inked(surface).empty());
}

TEST(GradientFill, ChannelsKeepTheirOwnValues) {
    auto surface = graphicstest::paperSurface(2, 1);
    GradientVertex v0{0, 0, vertexChannel(0xA5), vertexChannel(0xDB), vertexChannel(0xF7), 0};
    GradientVertex v1{2, 1, vertexChannel(0xA5), vertexChannel(0xDB), vertexChannel(0xF7), 0};
    EXPECT_TRUE(surface.gradientFill(pair(v0, v1), GradientMode::Vertical));
    EXPECT_EQ(surface.pixel(1, 0), 0x00F7DBA5u);
}

} // namespace
