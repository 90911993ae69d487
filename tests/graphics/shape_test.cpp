/*
 * Checks Surface shape outlines and the state around them. Round rectangles and arcs are drawn
 * inside a box given by two corners in either order, and polygon outlines close themselves; none
 * of these calls moves the current position. The remaining tests cover pixel access with clipping,
 * system colours resolved through SystemPalette, clear and resize, and unit conversion. boundsOf
 * turns an inked pixel set into a half-open rectangle for comparison with the requested box.
 */
#include "graphics/units.h"
#include "pixel_set.h"

#include <gtest/gtest.h>

namespace {

using graphics::Point;
using graphicstest::inked;
using graphicstest::paperSurface;
using graphicstest::PixelSet;

graphics::Rect boundsOf(const PixelSet& set) {
    // The rectangle starts inverted so that the first pixel sets all four edges. An empty set
    // returns these sentinel values unchanged.
    graphics::Rect r{1000, 1000, -1000, -1000};
    for (const auto& [x, y] : set) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        // x + 1 and y + 1 make the right and bottom edges exclusive, matching the way the shapes
        // are specified.
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
    }
    return r;
}

struct RoundRectCase {
    int l, t, r, b, e;
};

TEST(RoundRect, OutlineCoversLeftToRightMinusOneInAnyCornerOrder) {
    const RoundRectCase cases[] = {
        {2, 3, 14, 11, 0},  {2, 3, 14, 11, 5}, {14, 11, 2, 3, 16},
        {0, 0, 20, 17, 16}, {3, 2, 4, 9, 4},
    };
    for (const auto& c : cases) {
        auto surface = paperSurface(24, 24);
        surface.moveTo(7, 7);
        surface.roundRect(c.l, c.t, c.r, c.b, c.e, c.e);
        const auto set = inked(surface);
        // Swapped corners such as (14, 11, 2, 3) normalise to left 2, top 3, right 14 and bottom
        // 11.
        const graphics::Rect expected{std::min(c.l, c.r), std::min(c.t, c.b), std::max(c.l, c.r),
                                      std::max(c.t, c.b)};
        EXPECT_EQ(boundsOf(set), expected) << c.l << " " << c.t << " e" << c.e;
        EXPECT_EQ(surface.currentPosition(), (Point{7, 7}));
        // Outline only: the centre stays paper.
        if (expected.right - expected.left > 2 && expected.bottom - expected.top > 2) {
            EXPECT_FALSE(set.contains(
                {(expected.left + expected.right) / 2, (expected.top + expected.bottom) / 2}));
        }
    }
}

TEST(RoundRect, SquareCornersWithoutEllipseAndRoundedWithOne) {
    auto square = paperSurface(8, 6);
    square.roundRect(0, 0, 8, 6, 0, 0);
    EXPECT_EQ(graphicstest::picture(square),
              (std::vector<std::string>{"########", "#......#", "#......#", "#......#", "#......#",
                                        "########"}));
    auto rounded = paperSurface(20, 20);
    rounded.roundRect(0, 0, 20, 20, 16, 16);
    const auto set = inked(rounded);
    EXPECT_FALSE(set.contains({0, 0}));
    EXPECT_FALSE(set.contains({19, 19}));
    EXPECT_TRUE(set.contains({10, 0}));
    EXPECT_TRUE(set.contains({0, 10}));
    EXPECT_TRUE(set.contains({19, 10}));
    EXPECT_TRUE(set.contains({10, 19}));
    // Symmetric corners.
    for (const auto& [x, y] : set) {
        EXPECT_TRUE(set.contains({19 - x, y}));
        EXPECT_TRUE(set.contains({x, 19 - y}));
    }
}

TEST(Arc, RunsCounterClockwiseFromStartRayToEndRay) {
    // Ellipse in the box 0..20: centre (10, 10), radius 10.
    auto quarter = paperSurface(21, 21);
    quarter.moveTo(3, 4);
    // The box 0..21 gives centre (10, 10) and radius 10. Starting from the ray towards (20, 10),
    // counter-clockwise on screen runs upward through the upper-right quarter to the ray towards
    // (10, 0).
    quarter.arc(0, 0, 21, 21, 20, 10, 10, 0); // from the right, counter-clockwise, to the top
    const auto q = inked(quarter);
    EXPECT_TRUE(q.contains({20, 10}));
    EXPECT_TRUE(q.contains({10, 0}));
    EXPECT_FALSE(q.contains({0, 10}));
    EXPECT_FALSE(q.contains({10, 20}));
    for (const auto& [x, y] : q) {
        EXPECT_GE(x, 10);
        EXPECT_LE(y, 10);
    }
    EXPECT_EQ(quarter.currentPosition(), (Point{3, 4}));

    auto rest = paperSurface(21, 21);
    // The rays are swapped, so the arc runs from the top through the left and bottom to the right.
    // It includes both ray ends but leaves out (17, 3) in the upper-right quarter.
    rest.arc(0, 0, 21, 21, 10, 0, 20, 10); // the other three quarters
    const auto r = inked(rest);
    EXPECT_TRUE(r.contains({0, 10}));
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_TRUE(r.contains({10, 0}));
    EXPECT_TRUE(r.contains({20, 10}));
    EXPECT_FALSE(r.contains({17, 3}));
}

TEST(Arc, CornerOrderOfTheBoxDoesNotMatterAndPointsOnlyGiveDirections) {
    auto a = paperSurface(21, 21);
    a.arc(0, 0, 21, 21, 20, 10, 10, 0);
    auto b = paperSurface(21, 21);
    // From the centre (10, 10), (40, 10) still points right and (10, -30) still points up, so the
    // distance along each ray does not matter.
    b.arc(21, 21, 0, 0, 40, 10, 10, -30);
    EXPECT_EQ(inked(a), inked(b));
}

TEST(Arc, EqualRaysDrawTheWholeEllipse) {
    auto surface = paperSurface(11, 11);
    // Both rays point the same way, so the arc goes all the way round the ellipse with centre (5,
    // 5) and radius 5.
    surface.arc(0, 0, 11, 11, 10, 5, 10, 5);
    const auto set = inked(surface);
    for (const Point p : {Point{5, 0}, Point{0, 5}, Point{10, 5}, Point{5, 10}})
        EXPECT_TRUE(set.contains({p.x, p.y})) << p.x << "," << p.y;
}

TEST(Polygon, OutlineThroughAllPointsClosedAndNotFilled) {
    const Point triangle[] = {{1, 1}, {13, 4}, {3, 11}};
    auto surface = paperSurface(16, 16);
    surface.moveTo(0, 15);
    // The closing edge from (3, 11) back to (1, 1) is drawn, but the interior is not filled and
    // the earlier moveTo position stays put.
    surface.polygon(triangle);
    PixelSet expected;
    for (int i = 0; i < 3; ++i)
        for (const Point& p : graphics::linePixels(triangle[i], triangle[(i + 1) % 3]))
            expected.insert({p.x, p.y});
    EXPECT_EQ(inked(surface), expected);
    EXPECT_FALSE(inked(surface).contains({5, 5}));
    EXPECT_EQ(surface.currentPosition(), (Point{0, 15}));
}

TEST(Pixel, GetAndSetWithClippingAndSystemColours) {
    auto surface = paperSurface(3, 2);
    surface.setPixel(1, 1, 0x00123456);
    EXPECT_EQ(surface.pixel(1, 1), 0x00123456u);
    // A system colour index is resolved before it is stored, so reading it back gives mid grey
    // rather than the index. Writes outside the surface are dropped, and reads there return
    // InvalidColour.
    surface.setPixel(2, 0, common::syscolour::ButtonShadow);
    EXPECT_EQ(surface.pixel(2, 0), common::rgb(128, 128, 128));
    surface.setPixel(3, 0, 0);
    surface.setPixel(-1, 0, 0);
    EXPECT_EQ(surface.pixel(3, 0), graphics::Surface::InvalidColour);
    EXPECT_EQ(surface.pixel(0, -1), graphics::Surface::InvalidColour);
    EXPECT_EQ(inked(surface).size(), 2u);
}

TEST(Surface, ClearUsesTheResolvedBackColourAndKeepsTheStoredValue) {
    graphics::Surface surface(4, 4);
    surface.setBackColor(common::syscolour::ButtonFace);
    surface.clear();
    EXPECT_EQ(surface.pixel(3, 3), common::rgb(212, 208, 200));
    EXPECT_EQ(surface.backColor(), common::syscolour::ButtonFace);
}

TEST(Surface, ResizeKeepsOldPixelsAndFillsNewOnesWithBackColour) {
    auto surface = paperSurface(2, 2);
    surface.setPixel(1, 1, 0x00000001);
    // New pixels take the back colour at the time of the resize, not the one used for the earlier
    // clear, which is why (0, 0) stays paper.
    surface.setBackColor(0x00ABCDEF);
    surface.resize(3, 3);
    EXPECT_EQ(surface.pixel(1, 1), 0x00000001u);
    EXPECT_EQ(surface.pixel(0, 0), graphicstest::Paper);
    EXPECT_EQ(surface.pixel(2, 2), 0x00ABCDEFu);
}

TEST(SystemPalette, TranslatesKnownIndicesAndFailsOtherwise) {
    const auto& palette = graphics::SystemPalette::classic();
    EXPECT_EQ(palette.translate(0x00F7DBA5), 0x00F7DBA5u);
    EXPECT_EQ(palette.translate(common::syscolour::ButtonFace), common::rgb(212, 208, 200));
    EXPECT_EQ(palette.translate(common::syscolour::DarkShadow3D), common::rgb(64, 64, 64));
    EXPECT_EQ(palette.translate(common::syscolour::ButtonHighlight), common::rgb(255, 255, 255));
    EXPECT_EQ(palette.translate(common::syscolour::Desktop), common::rgb(58, 110, 165));
    // translate rejects system indices it does not know and values with other high bytes. resolve
    // still returns a colour, here the value with its high byte cleared.
    EXPECT_FALSE(palette.translate(0x8000001F).has_value());
    EXPECT_FALSE(palette.translate(0x01000005).has_value());
    EXPECT_EQ(palette.resolve(0x8000001F), 0x0000001Fu);
}

TEST(Units, PixelsTwipsAndHimetricAt96Dpi) {
    using graphics::ScaleUnit;
    // There are 1440 twips and 2540 HIMETRIC units per inch; at 96 dpi, 375 twips are 375 / 15 =
    // 25 pixels.
    EXPECT_DOUBLE_EQ(graphics::convertUnits(375, ScaleUnit::Twips, ScaleUnit::Pixels), 25.0);
    EXPECT_DOUBLE_EQ(graphics::convertUnits(16, ScaleUnit::Pixels, ScaleUnit::Himetric),
                     16 * 2540.0 / 96);
    EXPECT_DOUBLE_EQ(
        graphics::convertUnits(16 * 2540.0 / 96, ScaleUnit::Himetric, ScaleUnit::Pixels), 16.0);
}

} // namespace
