/*
 * Checks the outline the shape button paints by drawing a Look onto a W by H OutlineCanvas and
 * comparing the surface with an ExpectedImage built from polylines. Each RectangleCase pairs a
 * shape-0 Look with the lines drawn over the common border and the pen colour the surface must be
 * left with. The parameterised test builds its expectation in a fixed order: background, then
 * border, then the case's lines. Further tests check that shape 0 removes a region left by shape
 * 1, check the rounded region and rounded outlines of shape 1, and check that shapes 11 and -1
 * draw nothing and keep the region.
 */
#include "outline_canvas.h"

#include "graphics/region.h"

#include <functional>
#include <string>

namespace outline_test {
namespace {

// W = 75, H = 25: every row of the rectangle written out in numbers.
constexpr int W = 75;
// With H = 25 the last row is 24 and with W = 75 the last column is 74, the far coordinates every
// helper below uses.
constexpr int H = 25;

// The name becomes the gtest parameter name through the instantiation's name generator, so each
// must be unique and hold only letters, digits and underscores.
struct RectangleCase {
    std::string name;
    Look look;
    std::function<void(ExpectedImage&)> lines; // drawn after the border
    // The surface's foreground colour expected after draw, which is the last pen the painter
    // selected.
    Colour penLeft;
};

// Closed line over the outermost pixels, drawn before every case's lines, so a case line that
// crosses it overwrites those pixels.
void border(ExpectedImage& img) {
    img.polyline(BorderPen, {{0, 0}, {0, 24}, {74, 24}, {74, 0}, {0, 0}});
}
// Inset by four on each side: columns 4 to 70 (W - 5) and rows 4 to 20 (H - 5).
void focusOutline(ExpectedImage& img) {
    img.polyline(FocusGrey, {{4, 4}, {4, 20}, {70, 20}, {70, 4}, {4, 4}});
}
// Order matters: later pens overwrite earlier ones where they cross. Row 1 is drawn by pens[1] and
// then by pens[3], and pens[4] is drawn last, so a case using this expects pens[4] as the pen
// left.
void lit(ExpectedImage& img, const Colour (&pens)[5]) {
    img.polyline(pens[0], {{73, 23}, {0, 23}});
    img.polyline(pens[1], {{1, 1}, {1, 22}, {73, 22}, {73, 1}});
    img.polyline(pens[2], {{2, 2}, {2, 22}});
    img.polyline(pens[2], {{72, 21}, {72, 2}});
    img.polyline(pens[3], {{1, 1}, {74, 1}});
    img.polyline(pens[4], {{2, 2}, {73, 2}});
}
// Closed rectangle one pixel inside the border, from (1, 1) to (73, 23).
void inner(ExpectedImage& img, Colour pen) {
    img.polyline(pen, {{1, 1}, {1, 23}, {73, 23}, {73, 1}, {1, 1}});
}

// A shape-0 Look with only the style set; every other field keeps its default.
Look rect(std::int32_t style) {
    return Look{.shape = 0, .style = style};
}
// Takes the Look by value and edits the copy, so table rows can set flags inline without a named
// variable.
Look with(Look look, std::function<void(Look&)> change) {
    change(look);
    return look;
}

const RectangleCase rectangleCases[] = {
    {"style1_normal", rect(1),
     [](ExpectedImage& img) {
         // Shadow runs down the right and along the bottom one pixel inside, while Highlight
         // overwrites the border's top and left pixels.
         img.polyline(Shadow, {{73, 0}, {73, 23}, {0, 23}});
         img.polyline(Highlight, {{74, 0}, {0, 0}, {0, 24}});
     },
     common::syscolour::ButtonHighlight},
    {"style1_focused", with(rect(1), [](Look& l) { l.hasFocus = true; }),
     [](ExpectedImage& img) {
         img.polyline(Shadow, {{73, 0}, {73, 23}, {0, 23}});
         img.polyline(Highlight, {{74, 0}, {0, 0}, {0, 24}});
         focusOutline(img);
     },
     FocusGrey},
    {"style1_pressed", with(rect(1), [](Look& l) { l.pressed = true; }),
     [](ExpectedImage& img) {
         // Pressed reverses the light: DarkShadow goes over the top and left border pixels, and
         // Shadow goes one pixel inside them.
         img.polyline(DarkShadow, {{74, 0}, {0, 0}, {0, 24}});
         img.polyline(Shadow, {{74, 1}, {1, 1}, {1, 24}});
     },
     common::syscolour::ButtonShadow},
    {"style2_up", rect(2),
     [](ExpectedImage& img) {
         img.polyline(Highlight, {{74, 0}, {0, 0}, {0, 24}});
     },
     common::syscolour::ButtonHighlight},
    {"style2_pressed", with(rect(2), [](Look& l) { l.pressed = true; }),
     [](ExpectedImage& img) {
         img.polyline(DarkShadow, {{74, 0}, {0, 0}, {0, 24}});
     },
     common::syscolour::DarkShadow3D},
    {"style3_normal", rect(3), [](ExpectedImage&) {}, BorderPen},
    {"style3_hovering", with(rect(3), [](Look& l) { l.hovering = true; }),
     [](ExpectedImage& img) {
         img.polyline(Highlight, {{74, 0}, {0, 0}, {0, 24}});
     },
     common::syscolour::ButtonHighlight},
    {"style4_enabled", rect(4),
     [](ExpectedImage& img) {
         // Highlight draws a closed rectangle from (1, 1) to (74, 24); the Shadow segment starts
         // at column 2 of row 23, inside it.
         img.polyline(Shadow, {{73, 1}, {73, 23}, {2, 23}});
         img.polyline(Highlight, {{74, 1}, {1, 1}, {1, 24}, {74, 24}, {74, 1}});
     },
     common::syscolour::ButtonHighlight},
    {"style4_disabled_focused",
     with(rect(4),
          [](Look& l) {
              // Disabled and focused together expect only the border, so here focus adds no
              // outline.
              l.enabled = false;
              l.hasFocus = true;
          }),
     [](ExpectedImage&) {}, BorderPen},
    {"style5_focused", with(rect(5), [](Look& l) { l.hasFocus = true; }), focusOutline, FocusGrey},
    {"style6_normal", rect(6), [](ExpectedImage&) {}, BorderPen},
    {"style6_pressed_hovering",
     with(rect(6),
          [](Look& l) {
              l.pressed = true;
              l.hovering = true;
          }),
     [](ExpectedImage& img) {
         // Pressed and hovering light only the bottom row 22 and the right column 72, from (2, 22)
         // to (72, 2).
         img.polyline(Highlight, {{2, 22}, {72, 22}, {72, 2}});
     },
     common::syscolour::ButtonHighlight},
    {"style6_hovering_focused",
     with(rect(6),
          [](Look& l) {
              // Hovering with focus uses the Warm pens where focus alone uses Cool, with the same
              // six lines.
              l.hovering = true;
              l.hasFocus = true;
          }),
     [](ExpectedImage& img) { lit(img, Warm); }, Warm[4]},
    {"style6_focused", with(rect(6), [](Look& l) { l.hasFocus = true; }),
     [](ExpectedImage& img) { lit(img, Cool); }, Cool[4]},
    {"style6_focused_without_focus_rect",
     with(rect(6),
          [](Look& l) {
              // Without focusRect, focus on style 6 draws only the border instead of the lit rows.
              l.hasFocus = true;
              l.focusRect = false;
          }),
     [](ExpectedImage&) {}, BorderPen},
    {"style7_normal", rect(7), [](ExpectedImage& img) { inner(img, 0xFFFFFF); }, 0xFFFFFF},
    {"style7_focused", with(rect(7), [](Look& l) { l.hasFocus = true; }),
     [](ExpectedImage& img) { inner(img, 0xFECC04); }, 0xFECC04},
    {"style7_pressed_focused",
     with(rect(7),
          [](Look& l) {
              // Pressed and focused takes a third inner pen, different from both the normal and
              // the focused ones.
              l.pressed = true;
              l.hasFocus = true;
          }),
     [](ExpectedImage& img) { inner(img, 0xCFB073); }, 0xCFB073},
    {"style0_focused", with(rect(0), [](Look& l) { l.hasFocus = true; }), focusOutline, FocusGrey},
    {"style8_focused", with(rect(8), [](Look& l) { l.hasFocus = true; }), focusOutline, FocusGrey},
    {"style8_focused_without_focus_rect",
     with(rect(8),
          [](Look& l) {
              // As with style 6, style 8 shows focus only while focusRect is set.
              l.hasFocus = true;
              l.focusRect = false;
          }),
     [](ExpectedImage&) {}, BorderPen},
};

// Empty fixture; it only fixes the parameter type for TEST_P.
class RectangleOutline : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleOutline, DrawsBorderEdgeRowAndFocusPixelForPixel) {
    const RectangleCase& c = GetParam();
    OutlineCanvas canvas(W, H);
    // The Look is drawn once onto a fresh canvas, so nothing from an earlier case can remain.
    canvas.draw(c.look);

    ExpectedImage expected(W, H, Background);
    border(expected);
    // The case's lines go last, so they win wherever they overlap the border.
    c.lines(expected);
    expectImage(canvas.surface(), expected, c.name);
    // The pen is part of the result because following drawing starts from whatever colour is left
    // selected.
    EXPECT_EQ(canvas.surface().foreColor(), c.penLeft) << "the pen is left at the last colour set";
}

INSTANTIATE_TEST_SUITE_P(Rows, RectangleOutline, ::testing::ValuesIn(rectangleCases),
                         [](const auto& param) { return param.param.name; });

// Shape 1 gives the window a region, and drawing shape 0 on the same canvas must take it away
// again.
TEST(RectangleOutline, RemovesAnyWindowRegion) {
    OutlineCanvas canvas(W, H);
    canvas.draw(Look{.shape = 1});
    ASSERT_TRUE(canvas.host.windowRegion().has_value());

    canvas.draw(Look{.shape = 0});
    EXPECT_FALSE(canvas.host.windowRegion().has_value())
        << "switching ButtonShape 1 to 0 shows the corners again";
}

// The region must equal a rounded rectangle over the whole control with a 15 by 15 ellipse; the
// table probes corners, edge midpoints and the first pixels past the right and bottom edges.
TEST(RoundRectOutline, HandsTheWindowARoundedRegionOfCornerFifteen) {
    OutlineCanvas canvas(W, H);
    canvas.draw(Look{.shape = 1});
    const auto& region = canvas.host.windowRegion();
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(*region, graphics::Region::roundRect(0, 0, W, H, 15, 15));

    struct Membership {
        int x, y;
        bool inside;
    };
    // (0, 0) and (1, 1) fall outside the curve but (3, 3) is inside; (W - 1, H / 2) is inside
    // while (W, H / 2) is not, so the region spans columns 0 to W - 1.
    const Membership cases[] = {
        {0, 0, false},     {W - 1, 0, false},     {0, H - 1, false},    {W - 1, H - 1, false},
        {1, 1, false},     {W - 2, H - 2, false}, {3, 3, true},         {W - 4, H - 4, true},
        {W / 2, 0, true},  {0, H / 2, true},      {W - 1, H / 2, true}, {W / 2, H - 1, true},
        {W, H / 2, false}, {W / 2, H, false},
    };
    for (const Membership& m : cases)
        EXPECT_EQ(region->contains(m.x, m.y), m.inside) << "(" << m.x << ", " << m.y << ")";
}

// Which pixels of row y hold colour c.
std::vector<int> columnsOf(const graphics::Surface& s, int y, Colour c) {
    // Columns are collected left to right, so front() and back() are the leftmost and rightmost
    // hits; the vector is empty if the row has none.
    std::vector<int> xs;
    for (int x = 0; x < s.width(); ++x)
        if (s.pixel(x, y) == c)
            xs.push_back(x);
    return xs;
}

TEST(RoundRectOutline, BorderHasCornersOfAboutEightPixelsInsideTheRectangle) {
    OutlineCanvas canvas(W, H);
    // Style 5 draws the border and no edge lines, so BorderPen pixels show the border's own shape.
    canvas.draw(Look{.shape = 1, .style = 5});
    const graphics::Surface& s = canvas.surface();

    // RR(0, 0, W - 1, H - 1, 16) covers columns 0..W - 2 and rows 0..H - 2.
    EXPECT_EQ(s.pixel(W / 2, 0), BorderPen);
    EXPECT_EQ(s.pixel(W / 2, H - 2), BorderPen);
    EXPECT_EQ(s.pixel(0, H / 2), BorderPen);
    EXPECT_EQ(s.pixel(W - 2, H / 2), BorderPen);
    // Row H - 1 holds no border pixel, which places the bottom edge at H - 2.
    EXPECT_EQ(columnsOf(s, H - 1, BorderPen), std::vector<int>{});
    EXPECT_EQ(s.pixel(W - 1, H / 2), Background);
    for (const Point corner : {Point{0, 0}, Point{W - 2, 0}, Point{0, H - 2}, Point{W - 2, H - 2}})
        EXPECT_EQ(s.pixel(corner.x, corner.y), Background) << corner.x << ", " << corner.y;

    // The corner arcs of a 16-pixel ellipse (radius 8) meet the straight sides a few pixels in
    // from each corner, the same on every side.
    const std::vector<int> top = columnsOf(s, 0, BorderPen);
    const std::vector<int> bottom = columnsOf(s, H - 2, BorderPen);
    ASSERT_FALSE(top.empty());
    // The first border pixel of row 0 lies 4 to 8 columns in, where the arc meets the straight
    // top.
    EXPECT_GE(top.front(), 4);
    EXPECT_LE(top.front(), 8);
    // With W = 75 the two ends add up to 73; for example, front 6 requires back 67.
    EXPECT_EQ(top.front() + top.back(), W - 2) << "left and right corners the same size";
    EXPECT_EQ(bottom, top) << "top and bottom corners the same size";
    std::vector<int> left;
    for (int y = 0; y < H; ++y)
        if (s.pixel(0, y) == BorderPen)
            left.push_back(y);
    ASSERT_FALSE(left.empty());
    // The first border pixel down column 0 sits at the same offset as the first one along row 0.
    EXPECT_EQ(left.front(), top.front()) << "the corner is round, as high as it is wide";
}

TEST(RoundRectOutline, EdgeRowRunsItsStraightLinesBetweenTheArcs) {
    OutlineCanvas canvas(W, H);
    // Style 2 draws Highlight edge lines on shape 1, so Highlight pixels show where those lines
    // run.
    canvas.draw(Look{.shape = 1, .style = 2});
    const graphics::Surface& s = canvas.surface();

    // (10, 0) -> (W - 8, 0) and (0, 10) -> (0, H - 10), each without its last pixel.
    for (int x = 10; x < W - 8; ++x)
        EXPECT_EQ(s.pixel(x, 0), Highlight) << x;
    // Column W - 8 = 67 is the line's end point and is left unpainted.
    EXPECT_NE(s.pixel(W - 8, 0), Highlight);
    for (int y = 10; y < H - 10; ++y)
        EXPECT_EQ(s.pixel(0, y), Highlight) << y;
    // The arcs close the gaps towards (10, 0) and (0, 10) in the top left corner, and end
    // towards (9, H - 1) in the bottom left one; the right side stays the border's.
    bool topLeftArc = false;
    bool bottomLeftArc = false;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < 10; ++x) {
            // Pixels of the straight left segment, rows 10 to H - 11, are skipped, so only arc
            // pixels count; those above row 10 belong to the top left arc.
            if (s.pixel(x, y) != Highlight || (x == 0 && y >= 10 && y < H - 10))
                continue;
            (y < 10 ? topLeftArc : bottomLeftArc) = true;
        }
    EXPECT_TRUE(topLeftArc);
    EXPECT_TRUE(bottomLeftArc);
    // No Highlight pixel in column W - 2 = 73: the right side keeps the border's colour.
    for (int y = 0; y < H; ++y)
        EXPECT_NE(s.pixel(W - 2, y), Highlight) << y;
}

TEST(RoundRectOutline, FocusOutlineIsARoundedRectangleInsetByFour) {
    OutlineCanvas canvas(W, H);
    // Style 8 with focus on shape 1 draws a rounded focus outline inset by four.
    canvas.draw(Look{.shape = 1, .style = 8, .hasFocus = true});
    const graphics::Surface& s = canvas.surface();

    // RR(4, 4, W - 5, H - 5, 15): columns 4..W - 6, rows 4..H - 6.
    EXPECT_EQ(s.pixel(W / 2, 4), FocusGrey);
    EXPECT_EQ(s.pixel(W / 2, H - 6), FocusGrey);
    EXPECT_EQ(s.pixel(4, H / 2), FocusGrey);
    EXPECT_EQ(s.pixel(W - 6, H / 2), FocusGrey);
    // (4, 4) is background because the corner is curved; (W / 2, 3) and (W - 5, H / 2) bound the
    // outline from outside.
    EXPECT_EQ(s.pixel(4, 4), Background);
    EXPECT_EQ(s.pixel(W / 2, 3), Background);
    EXPECT_EQ(s.pixel(W - 5, H / 2), Background);
    EXPECT_EQ(s.foreColor(), FocusGrey);
}

// Shape 1 first gives the window a region, then the surface is cleared so that any drawing by the
// unknown shapes would show.
TEST(Outline, ShapeWithoutOutlineDrawsNothingAndKeepsTheRegion) {
    OutlineCanvas canvas(W, H);
    canvas.draw(Look{.shape = 1});
    const auto regionBefore = canvas.host.windowRegion();
    canvas.surface().clear();

    for (const std::int32_t shape : {11, -1}) {
        // Style 1 with focus would normally draw edge lines and a focus outline, yet each of
        // shapes 11 and -1 must leave the surface all background, the region unchanged and the pen
        // at BorderPen.
        canvas.draw(Look{.shape = shape, .style = 1, .hasFocus = true});
        EXPECT_EQ(canvas.host.windowRegion(), regionBefore) << shape;
        EXPECT_EQ(canvas.surface().foreColor(), BorderPen) << shape;
        ExpectedImage untouched(W, H, Background);
        expectImage(canvas.surface(), untouched, "shape_" + std::to_string(shape));
    }
}

} // namespace
} // namespace outline_test
