/*
 * Checks Region membership for polygons and rounded rectangles. The pixels on the left and top
 * edges belong to a region, while those on the right and bottom edges do not, and bounds are
 * half-open. expectMembership tests a list of points against one region and labels failures with
 * the case name. The WindowShape test shows visibleRegion keying out the mask colour, resolving a
 * system colour through the palette, and intersecting with an explicit region.
 */
#include "graphics/region.h"
#include "graphics/window_shape.h"

#include <gtest/gtest.h>

namespace {

using graphics::Point;
using graphics::Region;

struct Membership {
    int x;
    int y;
    bool inside;
};

void expectMembership(const Region& region, std::initializer_list<Membership> cases,
                      const char* name) {
    for (const auto& c : cases)
        EXPECT_EQ(region.contains(c.x, c.y), c.inside) << name << " (" << c.x << ", " << c.y << ")";
}

TEST(PolygonRegion, HoldsInsideAndLeftTopBoundaryButNotRightAndBottom) {
    const Point square[] = {{2, 3}, {10, 3}, {10, 8}, {2, 8}};
    // The corners (2, 3) and (10, 8) give the pixels x 2..9 and y 3..7, so bounds() reports right
    // 10 and bottom 8 as exclusive edges.
    const Region region = Region::polygon(square);
    expectMembership(region,
                     {{2, 3, true},
                      {9, 3, true},
                      {9, 7, true},
                      {2, 7, true},
                      {5, 5, true},
                      {10, 5, false},
                      {5, 8, false},
                      {1, 5, false},
                      {5, 2, false},
                      {10, 8, false}},
                     "square");
    EXPECT_EQ(region.bounds(), (graphics::Rect{2, 3, 10, 8}));
    // Same pixels whichever way round the outline runs.
    const Point reversed[] = {{2, 8}, {10, 8}, {10, 3}, {2, 3}};
    EXPECT_EQ(Region::polygon(reversed), region);
}

TEST(PolygonRegion, DiamondOfA25PixelButton) {
    // (W, H/2), (W/2, 0), (0, H/2), (W/2, H) for W = H = 25.
    const Point diamond[] = {{25, 12}, {12, 0}, {0, 12}, {12, 25}};
    // On the top row only the pixels next to the tip at (12, 0) are inside. With vertices at 25 on
    // the right and bottom, column 24 and row 24 stay empty, so the bounds end at 24.
    const Region region = Region::polygon(diamond);
    expectMembership(region,
                     {{12, 0, true},
                      {11, 0, true},
                      {10, 0, false},
                      {0, 12, true},
                      {12, 12, true},
                      {24, 12, false},
                      {23, 12, true},
                      {12, 24, false},
                      {0, 0, false},
                      {24, 24, false},
                      {25, 12, false}},
                     "diamond");
    EXPECT_EQ(region.bounds(), (graphics::Rect{0, 0, 24, 24}));
}

TEST(PolygonRegion, WindingFillKeepsTheMiddleOfASelfOverlappingOutline) {
    // A five-pointed star drawn in one stroke: the even-odd rule would leave its centre out.
    const Point star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    // The centre is wound twice, so the even-odd rule would drop it, but nonzero winding keeps it.
    const Region region = Region::polygon(star);
    EXPECT_TRUE(region.contains(10, 10));
    EXPECT_TRUE(region.contains(10, 3));
    EXPECT_FALSE(region.contains(1, 1));
}

TEST(PolygonRegion, FewerThanThreePointsIsEmpty) {
    const Point line[] = {{0, 0}, {5, 5}};
    EXPECT_TRUE(Region::polygon(line).isEmpty());
    EXPECT_TRUE(Region().isEmpty());
}

TEST(RoundRectRegion, CornersCutEdgesKept) {
    // With a 15 by 15 corner ellipse, the corner pixels and (1, 1) fall outside. Edge midpoints
    // and points such as (7, 0) and (3, 3), farther into the corner curve, stay inside.
    const Region region = Region::roundRect(0, 0, 80, 25, 15, 15);
    expectMembership(region,
                     {{0, 0, false},
                      {79, 0, false},
                      {0, 24, false},
                      {79, 24, false},
                      {1, 1, false},
                      {40, 0, true},
                      {0, 12, true},
                      {79, 12, true},
                      {40, 24, true},
                      {80, 12, false},
                      {40, 25, false},
                      {7, 0, true},
                      {3, 3, true}},
                     "round rect");
    EXPECT_EQ(region.bounds(), (graphics::Rect{0, 0, 80, 25}));
    // Without corners it is the plain rectangle.
    EXPECT_EQ(Region::roundRect(0, 0, 8, 5, 0, 0), Region::rectangle(0, 0, 8, 5));
}

TEST(WindowShape, TransparencyKeepsOnlyPixelsThatDifferFromTheMaskColour) {
    graphics::Picture mask(4, 3, 0xFF00FF00u); // all (0, 255, 0)
    mask.setArgb(1, 1, 0xFF0000FFu);           // red
    mask.setArgb(2, 1, 0xFFC8D0D4u);           // the button face (212, 208, 200)
    graphics::WindowShape shape;
    // The mask colour matches every pixel except the two set above, once the alpha byte is
    // ignored, so only those two remain visible.
    shape.transparent = true;
    shape.maskColor = 0x0000FF00u;
    const auto& palette = graphics::SystemPalette::classic();
    const Region visible = graphics::visibleRegion(4, 3, shape, &mask, palette);
    EXPECT_TRUE(visible.contains(1, 1));
    EXPECT_TRUE(visible.contains(2, 1));
    EXPECT_FALSE(visible.contains(0, 0));

    // A system colour as mask colour is resolved first.
    shape.maskColor = common::syscolour::ButtonFace;
    const Region keyed = graphics::visibleRegion(4, 3, shape, &mask, palette);
    EXPECT_FALSE(keyed.contains(2, 1));
    EXPECT_TRUE(keyed.contains(0, 0));

    // Combined with a region; opaque surfaces show the region only.
    shape.hasRegion = true;
    shape.region = Region::rectangle(0, 0, 2, 3);
    EXPECT_FALSE(graphics::visibleRegion(4, 3, shape, &mask, palette).contains(3, 0));
    EXPECT_TRUE(graphics::visibleRegion(4, 3, shape, &mask, palette).contains(1, 1));
    shape.transparent = false;
    EXPECT_EQ(graphics::visibleRegion(4, 3, shape, &mask, palette), Region::rectangle(0, 0, 2, 3));
}

} // namespace
