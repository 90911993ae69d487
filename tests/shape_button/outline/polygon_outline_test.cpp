/*
 * Checks the polygon shapes on OutlineCanvas: the diamond (2), triangles (3-6) and arrows (7-10).
 * The region and focus point lists are compared with hand-worked tables, and the host's window
 * region with a winding fill of those points. Membership and border corner pixels are tested at 25
 * x 25. Single behaviours are pinned down one by one: halves rounding to even, a triangle that
 * never covers row 0, draw order leaving shadow over highlight, and the diamond's pass that dots
 * focus grey in black.
 */
#include "outline_canvas.h"

#include "graphics/region.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace outline_test {
namespace {

using Points = std::vector<Point>;

// The lists may hold further points; only the leading n are compared, and n must not exceed the
// list's size.
Points firstPoints(const shape_button::outline::PointList& list, std::size_t n) {
    return Points(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}

// Region and focus polygons at the given size, worked out by hand from the shapes' formulas.
struct PolygonCase {
    std::string name;
    std::int32_t shape;
    int size;
    // The expected first points of ShapePoints, which also outline the window region.
    Points region;
    // The expected first points of the focus polygon.
    Points focus;
};

// Region points follow the formulas directly; at 25, the diamond's W, H/2 = 12.5 gives (25, 12)
// and W/2 gives (12, 0).
const PolygonCase polygonCases[] = {
    {"diamond_25",
     2,
     25,
     {{25, 12}, {12, 0}, {0, 12}, {12, 25}},
     {{19, 12}, {12, 5}, {5, 12}, {12, 19}}},
    // 13.5 goes to the even 14.
    {"diamond_27",
     2,
     27,
     {{27, 14}, {14, 0}, {0, 14}, {14, 27}},
     {{21, 14}, {14, 5}, {5, 14}, {14, 21}}},
    {"triangle_up_25", 3, 25, {{0, 25}, {12, 0}, {25, 25}}, {{7, 20}, {12, 9}, {17, 20}}},
    {"triangle_left_25", 4, 25, {{0, 12}, {25, 0}, {25, 25}}, {{9, 12}, {20, 7}, {20, 17}}},
    {"triangle_right_25", 5, 25, {{25, 12}, {0, 0}, {0, 25}}, {{15, 12}, {4, 7}, {4, 17}}},
    {"triangle_down_25", 6, 25, {{0, 1}, {12, 25}, {25, 1}}, {{6, 4}, {12, 15}, {17, 4}}},
    {"triangle_up_26", 3, 26, {{0, 26}, {13, 0}, {26, 26}}, {{7, 21}, {13, 9}, {18, 21}}},
    // W/3 = 8, W/1.5 = 17; the shaft sides of the focus arrow meet on column 12.
    {"arrow_up_25",
     7,
     25,
     {{12, 0}, {0, 17}, {8, 17}, {8, 25}, {17, 25}, {17, 17}, {25, 17}},
     {{12, 6}, {9, 12}, {12, 12}, {12, 20}, {12, 20}, {12, 12}, {15, 12}}},
    // W/3 = 9, W/1.5 = 17: the shaft sides of the focus arrow cross (13 and 12).
    {"arrow_up_26",
     7,
     26,
     {{13, 0}, {0, 17}, {9, 17}, {9, 26}, {17, 26}, {17, 17}, {26, 17}},
     {{13, 6}, {9, 12}, {13, 12}, {13, 21}, {12, 21}, {12, 12}, {16, 12}}},
    {"arrow_left_25",
     8,
     25,
     {{0, 12}, {17, 0}, {17, 8}, {25, 8}, {25, 17}, {17, 17}, {17, 25}},
     {{6, 12}, {12, 9}, {12, 12}, {20, 12}, {20, 12}, {12, 12}, {12, 15}}},
    {"arrow_right_25",
     9,
     25,
     {{25, 12}, {8, 0}, {8, 8}, {0, 8}, {0, 17}, {8, 17}, {8, 25}},
     {{18, 12}, {12, 9}, {12, 12}, {4, 12}, {4, 12}, {12, 12}, {12, 15}}},
    {"arrow_down_25",
     10,
     25,
     {{12, 25}, {0, 8}, {8, 8}, {8, 0}, {17, 0}, {17, 8}, {25, 8}},
     {{12, 18}, {9, 12}, {12, 12}, {12, 4}, {12, 4}, {12, 12}, {15, 12}}},
    {"arrow_down_27",
     10,
     27,
     {{14, 27}, {0, 9}, {9, 9}, {9, 0}, {18, 0}, {18, 9}, {27, 9}},
     {{14, 20}, {9, 13}, {13, 13}, {13, 4}, {13, 4}, {13, 13}, {17, 13}}},
};

// Parameterised by case; each instance is named after its case (see INSTANTIATE below).
class PolygonOutline : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonOutline, RegionAndFocusPolygonsFollowTheShapesFormulas) {
    const PolygonCase& c = GetParam();
    OutlineCanvas canvas(c.size, c.size);
    // Style 1 with focus, so the focus polygon is both computed and drawn.
    canvas.draw(Look{.shape = c.shape, .style = 1, .hasFocus = true});

    EXPECT_EQ(firstPoints(canvas.outline.shapePoints(), c.region.size()), c.region);
    EXPECT_EQ(firstPoints(canvas.outline.focusPoints(), c.focus.size()), c.focus);
    const auto& region = canvas.host.windowRegion();
    ASSERT_TRUE(region.has_value());
    // The host region must be the winding fill of exactly the expected region points.
    EXPECT_EQ(*region, graphics::Region::polygon(c.region)) << "winding fill of ShapePoints";
    // Every corner of the focus polygon is drawn in the focus grey (or dotted black by the
    // diamond's own pass).
    for (const Point& p : c.focus) {
        const Colour at = canvas.surface().pixel(p.x, p.y);
        EXPECT_TRUE(at == FocusGrey || (c.shape == 2 && at == Black))
            << "(" << p.x << ", " << p.y << ") 0x" << std::hex << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PolygonOutline, ::testing::ValuesIn(polygonCases),
                         [](const auto& param) { return param.param.name; });

// Shapes are drawn in the default style at 25 x 25. The arrow up's shaft covers columns 8 to 16 on
// its bottom row, so (8, 24) and (16, 24) are inside and (17, 24) and (3, 24) are not. Corner (0,
// 0) of the diamond lies outside.
TEST(PolygonRegion, MembershipAtTheCorners) {
    struct Membership {
        std::int32_t shape;
        int x, y;
        bool inside;
    };
    const Membership cases[] = {
        {2, 12, 12, true}, {2, 0, 0, false},   {2, 24, 24, false}, {2, 12, 1, true},
        {2, 1, 12, true},  {2, 23, 12, true},  {2, 12, 23, true},  {3, 12, 1, true},
        {3, 0, 0, false},  {3, 0, 24, true},   {3, 24, 24, true},  {4, 24, 0, true},
        {4, 0, 0, false},  {4, 1, 12, true},   {5, 0, 0, true},    {5, 24, 0, false},
        {5, 23, 12, true}, {7, 12, 1, true},   {7, 3, 24, false},  {7, 8, 24, true},
        {7, 16, 24, true}, {7, 17, 24, false}, {8, 24, 8, true},   {8, 24, 7, false},
        {9, 0, 8, true},   {9, 0, 17, false},  {10, 8, 0, true},   {10, 7, 0, false},
        {10, 16, 0, true}, {10, 17, 0, false}, {10, 12, 23, true},
    };
    for (const Membership& m : cases) {
        OutlineCanvas canvas(25, 25);
        canvas.draw(Look{.shape = m.shape});
        ASSERT_TRUE(canvas.host.windowRegion().has_value());
        EXPECT_EQ(canvas.host.windowRegion()->contains(m.x, m.y), m.inside)
            << "shape " << m.shape << " (" << m.x << ", " << m.y << ")";
    }
}

// The border's corners at 25 x 25, worked out from the shapes' formulas: a closed border
// covers every corner, and one that ends beside its start leaves its end undrawn.
TEST(PolygonBorder, CornersLieOnTheirPixels) {
    struct Case {
        std::int32_t shape;
        Points corners;
    };
    const Case cases[] = {
        {2, {{0, 12}, {12, 24}, {24, 12}, {12, 0}}},
        {3, {{12, 1}, {1, 24}, {23, 24}}},
        {4, {{1, 12}, {24, 1}, {24, 24}}},
        {5, {{23, 12}, {0, 1}, {0, 24}}},
        {6, {{12, 24}, {24, 1}, {1, 1}}},
        {7, {{12, 1}, {1, 16}, {8, 16}, {8, 24}, {16, 24}, {16, 16}, {24, 16}}},
        {8, {{24, 8}, {16, 8}, {16, 1}, {1, 12}, {16, 24}, {16, 16}, {24, 16}}},
        {9, {{0, 16}, {0, 8}, {8, 8}, {8, 1}, {24, 12}, {8, 24}, {8, 16}}},
        // Starts at W/1.5 and ends at W/1.5 - 1 on row 0, a pixel its first line covers.
        {10, {{17, 0}, {8, 0}, {8, 8}, {1, 8}, {12, 24}, {24, 8}, {16, 8}, {16, 0}}},
    };
    for (const Case& c : cases) {
        OutlineCanvas canvas(25, 25);
        canvas.draw(Look{.shape = c.shape, .style = 5});
        for (const Point& p : c.corners)
            EXPECT_EQ(canvas.surface().pixel(p.x, p.y), BorderPen)
                << "shape " << c.shape << " (" << p.x << ", " << p.y << ")";
    }
}

// In styles 1, 5 and pressed 7, the downward triangle's region excludes every pixel of row 0 and
// starts at row 1.
TEST(TriangleDown, RowZeroIsNeverPartOfTheWindow) {
    for (const std::int32_t style : {1, 5, 7}) {
        OutlineCanvas canvas(25, 25);
        canvas.draw(Look{.shape = 6, .style = style, .pressed = style == 7});
        const auto& region = canvas.host.windowRegion();
        ASSERT_TRUE(region.has_value());
        for (int x = 0; x < 25; ++x)
            EXPECT_FALSE(region->contains(x, 0)) << x;
        EXPECT_TRUE(region->contains(12, 1));
        EXPECT_EQ(region->bounds().top, 1);
    }
}

// The tip at (23, 12) is drawn while (24, 12) stays background; the other two corners lie on
// column 0.
TEST(TriangleRight, BorderStartsOnePixelLeftOfWhereItEnds) {
    OutlineCanvas canvas(25, 25);
    canvas.draw(Look{.shape = 5, .style = 5});
    EXPECT_EQ(canvas.surface().pixel(23, 12), BorderPen) << "(W - 2, H/2) is drawn";
    EXPECT_EQ(canvas.surface().pixel(24, 12), Background) << "(W - 1, H/2) is not";
    EXPECT_EQ(canvas.surface().pixel(0, 1), BorderPen);
    EXPECT_EQ(canvas.surface().pixel(0, 24), BorderPen);
}

TEST(ArrowUp, HighlightBeforeShadowLeavesTheShaftCornerInShadow) {
    for (const int size : {25, 26, 27}) {
        OutlineCanvas canvas(size, size);
        canvas.draw(Look{.shape = 7, .style = 1});
        const int third = size == 25 ? 8 : 9; // W/3
        EXPECT_EQ(canvas.surface().pixel(third, size - 2), Shadow) << size;
        EXPECT_EQ(canvas.surface().pixel(third, size - 3), Highlight) << size;
        EXPECT_EQ(canvas.surface().foreColor(), common::syscolour::ButtonShadow);
    }
}

TEST(ArrowUp, ShaftBottomIsLevelForOddHeightAndStepsUpForEven) {
    // 25: H - 1.5 = 23.5 goes to 24, the same row as H - 1.
    OutlineCanvas odd(25, 25);
    odd.draw(Look{.shape = 7, .style = 5});
    for (const Point p : {Point{12, 1}, Point{1, 16}, Point{8, 16}, Point{8, 24}, Point{16, 24},
                          Point{16, 16}, Point{24, 16}})
        EXPECT_EQ(odd.surface().pixel(p.x, p.y), BorderPen) << p.x << ", " << p.y;
    // At 25, the whole shaft bottom from column 8 to 16 lies on row 24.
    for (int x = 8; x <= 16; ++x)
        EXPECT_EQ(odd.surface().pixel(x, 24), BorderPen) << x;

    // 26: H - 1.5 = 24.5 goes to 24, one row above H - 1.
    OutlineCanvas even(26, 26);
    even.draw(Look{.shape = 7, .style = 5});
    for (const Point p : {Point{13, 1}, Point{1, 16}, Point{9, 16}, Point{9, 25}, Point{16, 24},
                          Point{16, 16}, Point{25, 16}})
        EXPECT_EQ(even.surface().pixel(p.x, p.y), BorderPen) << p.x << ", " << p.y;
    EXPECT_EQ(even.surface().pixel(16, 25), Background) << "the corner is one row up";
}

TEST(ArrowInnerRows, TurnAtTheHalfRoundedOnce) {
    // W/2 - 1 and H/2 - 1 at 25 are 11.5, which goes to 12, not round(12.5) - 1 = 11.
    OutlineCanvas down(25, 25);
    down.draw(Look{.shape = 10, .style = 7, .pressed = true});
    // The pressed style-7 pen marks the turn at column 12 and not at column 11.
    EXPECT_EQ(down.surface().pixel(12, 23), 0xCFB073u);
    EXPECT_NE(down.surface().pixel(11, 23), 0xCFB073u);

    OutlineCanvas right(25, 25);
    right.draw(Look{.shape = 9, .style = 7, .pressed = true});
    EXPECT_EQ(right.surface().pixel(23, 12), 0xCFB073u);
    EXPECT_NE(right.surface().pixel(23, 11), 0xCFB073u);
}

TEST(ArrowDown, InnerRowIsOpenAtTheTop) {
    // (W/1.5, 1) -> ... -> (W/1.5 - 2, 1): starts at column 17, ends on column 15 coming up.
    OutlineCanvas canvas(25, 25);
    canvas.draw(Look{.shape = 10, .style = 7});
    const graphics::Surface& s = canvas.surface();
    // The inner row covers columns 10 to 17 of row 1.
    for (int x = 10; x <= 17; ++x)
        EXPECT_EQ(s.pixel(x, 1), Highlight) << x;
    // The inner row comes back up column 15, from row 2 to row 9.
    for (int y = 2; y <= 9; ++y)
        EXPECT_EQ(s.pixel(15, y), Highlight) << y;
    EXPECT_EQ(s.pixel(9, 0), BorderPen) << "border row 0 from W/1.5 back to W/3";
}

TEST(Diamond, PixelBelowTheTopCornerFollowsButtonStyleColors) {
    OutlineCanvas filled(25, 25);
    // With styleColors 3, the pixel under the top corner is drawn in the border pen; with 0, it
    // keeps the background.
    filled.draw(Look{.shape = 2, .style = 5, .styleColors = 3});
    EXPECT_EQ(filled.surface().pixel(12, 1), BorderPen);

    OutlineCanvas transparent(25, 25);
    transparent.draw(Look{.shape = 2, .style = 5, .styleColors = 0});
    EXPECT_EQ(transparent.surface().pixel(12, 1), Background);
}

// In style 6, black appears only on the diamond and only while pressed, hovering or focused, and
// then at (12, 1).
TEST(StyleSix, OnlyTheDiamondBlackensThePixelUnderItsTopCorner) {
    struct Case {
        bool pressed, hovering, hasFocus;
    };
    for (const Case c : {Case{true, false, false}, Case{false, true, false},
                         Case{false, false, true}, Case{false, false, false}}) {
        for (std::int32_t shape = 2; shape <= 10; ++shape) {
            OutlineCanvas canvas(25, 25);
            canvas.draw(Look{.shape = shape,
                             .style = 6,
                             .pressed = c.pressed,
                             .hovering = c.hovering,
                             .hasFocus = c.hasFocus});
            const auto pixels = canvas.surface().pixels();
            const bool anyBlack = std::ranges::count(pixels, Black) > 0;
            const bool lit = c.pressed || c.hovering || c.hasFocus;
            EXPECT_EQ(anyBlack, shape == 2 && lit)
                << "shape " << shape << " pressed " << c.pressed << " hovering " << c.hovering
                << " focus " << c.hasFocus;
            if (shape == 2 && lit) {
                EXPECT_EQ(canvas.surface().pixel(12, 1), Black);
            }
        }
    }
}

TEST(Diamond, DottingPassBlackensFocusGreyOnOddRowsOfItsColumns) {
    OutlineCanvas canvas(25, 25);
    graphics::Surface& s = canvas.surface();
    // Grey left by the background: only those inside the scanned columns and odd rows change.
    s.setPixel(3, 3, FocusGrey);
    s.setPixel(1, 3, FocusGrey);
    s.setPixel(24, 3, FocusGrey);
    s.setPixel(3, 22, FocusGrey);
    s.setPixel(23, 23, FocusGrey);
    canvas.draw(Look{.shape = 2, .style = 1, .hasFocus = true});

    EXPECT_EQ(s.pixel(3, 3), Black);
    EXPECT_EQ(s.pixel(23, 23), Black);
    EXPECT_EQ(s.pixel(1, 3), FocusGrey);
    EXPECT_EQ(s.pixel(24, 3), FocusGrey);
    EXPECT_EQ(s.pixel(3, 22), FocusGrey);
    // The focus polygon's corners (19, 12), (12, 5), (5, 12), (12, 19): odd row 5 and 19 dotted.
    EXPECT_EQ(s.pixel(12, 5), Black);
    EXPECT_EQ(s.pixel(12, 19), Black);
    EXPECT_EQ(s.pixel(19, 12), FocusGrey);
    EXPECT_EQ(s.pixel(5, 12), FocusGrey);
    // After the pass, no grey remains on any odd row in columns 2 to 23.
    for (int y = 1; y < 25; y += 2)
        for (int x = 2; x <= 23; ++x)
            EXPECT_NE(s.pixel(x, y), FocusGrey) << x << ", " << y;
    // The pass leaves the surface's fore colour at the focus grey.
    EXPECT_EQ(s.foreColor(), FocusGrey);
}

// No dotting happens with the focus rect off, in style 4 (no focus outline), or without focus, so
// a planted grey at (3, 3) survives.
TEST(Diamond, NoDottingPassWithoutTheFocusPolygon) {
    for (const Look look :
         {Look{.shape = 2, .style = 1, .focusRect = false, .hasFocus = true},
          Look{.shape = 2, .style = 4, .hasFocus = true}, Look{.shape = 2, .style = 1}}) {
        OutlineCanvas canvas(25, 25);
        canvas.surface().setPixel(3, 3, FocusGrey);
        canvas.draw(look);
        EXPECT_EQ(canvas.surface().pixel(3, 3), FocusGrey) << "style " << look.style;
    }
}

// Shapes 3 to 10 with focus keep grey on odd rows and draw no black at all, and leave the fore
// colour at the focus grey.
TEST(TrianglesAndArrows, HaveNoDottingPassOfTheirOwn) {
    for (std::int32_t shape = 3; shape <= 10; ++shape) {
        OutlineCanvas canvas(25, 25);
        canvas.draw(Look{.shape = shape, .style = 1, .hasFocus = true});
        int greyOnOddRows = 0;
        for (int y = 1; y < 25; y += 2)
            for (int x = 0; x < 25; ++x)
                greyOnOddRows += canvas.surface().pixel(x, y) == FocusGrey;
        EXPECT_GT(greyOnOddRows, 0) << shape;
        EXPECT_EQ(std::ranges::count(canvas.surface().pixels(), Black), 0) << shape;
        EXPECT_EQ(canvas.surface().foreColor(), FocusGrey) << shape;
    }
}

} // namespace
} // namespace outline_test
