/*
 * Checks how a ShapeButton fills its face. Pixel tests build a NewButton, write its properties and
 * read pixels back. They cover the fill and back style for each ButtonStyleColors value on a plain
 * 80 x 80 button, how hovering and pressing change the colours, and the glass and gel gradients.
 * The plan and table tests call glassFillPlan, gelFillPlan, styleBorderColours and
 * styleFillColours directly, with fixed sizes and small distinct back colours, so each expected
 * number can be worked by hand.
 */
#include "button_fixture.h"
#include "pixel_checks.h"

#include "controls/shape_button/render/fill_plan.h"
#include "controls/shape_button/render/style_colours.h"

#include <gtest/gtest.h>

namespace {

using namespace shape_button;
using shape_button_test::nearColour;
using shape_button_test::NewButton;

constexpr common::Colour Black = 0x00000000;
constexpr common::Colour White = 0x00FFFFFF;
constexpr common::Colour Grey127 = 0x007F7F7F;

// An 80 x 80 button of a shape without outline (ButtonShape 11) and without caption, in style 0
// (no overrides): every pixel is the fill's. Normal gradients run from BackColor (black) to
// BackColorPressed (white).
NewButton& plainButton(NewButton& b, std::int32_t fill) {
    b.button.setCaption(u"");
    b.button.setButtonShape(11);
    b.resizePixels(80, 80);
    b.button.setButtonStyle(0);
    b.button.setBackColor(Black);
    b.button.setBackColorPressed(White);
    b.button.setBackColorHover(0x000000FF);
    b.button.setButtonStyleColors(fill);
    return b;
}

// One pixel to read: its position, the colour expected there and the tolerance handed to
// nearColour.
struct Probe {
    int x, y;
    common::Colour colour;
    int tolerance;
};

// Exact where a vertex lies on the surface; one pixel inside an edge whose vertex lies beyond
// the surface, within the colour step of one pixel.
TEST(ShapeButtonFill, EachButtonStyleColorsAtItsEdgesAndMiddleLines) {
    struct Case {
        std::int32_t fill;
        std::vector<Probe> probes;
    };
    // Tolerances come from the gradient's step per pixel. 255 over 80 pixels is about 3.2, so a
    // full-width gradient probed one pixel inside its edge gets 4; over the 40 pixels from an edge
    // to the middle line the step is about 6.4, giving 7. Fills 4 to 7 mirror about the middle
    // line, so probes at (10,40) and (40,2) check that the whole middle row or column carries the
    // middle colour.
    const std::vector<Case> cases = {
        {1, {{0, 0, Black, 0}, {40, 40, Black, 0}, {79, 79, Black, 0}}},
        {2, {{0, 40, Black, 0}, {40, 40, Grey127, 1}, {79, 40, White, 4}}},
        {3, {{40, 0, White, 0}, {40, 79, Black, 4}}},
        {4, {{40, 0, Black, 0}, {40, 40, White, 0}, {10, 40, White, 0}, {40, 79, Black, 7}}},
        {5, {{40, 0, White, 0}, {40, 40, Black, 0}, {40, 79, White, 7}}},
        {6, {{0, 40, Black, 0}, {40, 40, White, 0}, {40, 2, White, 0}, {79, 40, Black, 7}}},
        {7, {{0, 40, White, 0}, {40, 40, Black, 0}, {40, 77, Black, 0}, {79, 40, White, 7}}},
    };
    for (const auto& c : cases) {
        NewButton b;
        plainButton(b, c.fill);
        // Every filled case keeps the host opaque; the transparent back style is checked in its
        // own test below.
        EXPECT_EQ(b.host.backStyle(), host::BackStyleOpaque) << c.fill;
        for (const auto& p : c.probes)
            EXPECT_TRUE(nearColour(b.pixel(p.x, p.y), p.colour, p.tolerance))
                << "fill " << c.fill << " at " << p.x << "," << p.y;
    }
}

// Fill 4 normally puts white, the pressed colour, on the middle line; with the pointer over the
// button that middle pixel becomes exactly the hover colour instead.
TEST(ShapeButtonFill, GradientRunsTowardsTheHoverColourWhileHovering) {
    NewButton b;
    plainButton(b, 4);
    // (5, 5) lies on the 80 x 80 button; mouseMove itself is given zero coordinates.
    b.host.setCursorPosition({5, 5});
    std::int16_t button = 0, shift = 0;
    float x = 0, y = 0;
    b.button.mouseMove(button, shift, x, y);
    EXPECT_EQ(b.pixel(40, 40), 0x000000FFu);
}

// With the solid fill the face shows the state colour alone: BackColor while normal, the hover
// colour after the move, BackColorPressed after the press.
TEST(ShapeButtonFill, SolidFillByState) {
    NewButton b;
    plainButton(b, 1);
    EXPECT_EQ(b.host.surface().backColor(), Black);
    std::int16_t button = 0, shift = 0;
    float x = 0, y = 0;
    b.host.setCursorPosition({5, 5});
    b.button.mouseMove(button, shift, x, y);
    EXPECT_EQ(b.pixel(40, 40), 0x000000FFu);
    // Pressing after hovering: the pressed colour replaces the hover colour.
    b.button.mouseDown(button, shift, x, y);
    EXPECT_EQ(b.pixel(40, 40), White);
}

// Style 7 with fill 0 switches the host to the transparent back style; the face then shows the
// surface's own back colour, resolved, and the mask colour equals that back colour.
TEST(ShapeButtonFill, TransparentFillLeavesTheBackColourAsMaskColour) {
    NewButton b;
    plainButton(b, 1); // leaves the surface's BackColor black
    b.button.setButtonStyle(7);
    b.button.setButtonStyleColors(0);
    EXPECT_EQ(b.host.backStyle(), host::BackStyleTransparent);
    EXPECT_EQ(b.pixel(40, 40), b.host.surface().resolve(b.host.surface().backColor()));
    EXPECT_EQ(b.host.maskColor(), b.host.surface().backColor());
    // 0x008F8F8E is style 7's BorderColor in the BorderColoursByStyle table below.
    EXPECT_EQ(b.button.BorderColor(), 0x008F8F8Eu) << "borders are set without the glass fill";
}

// The first glass span runs from y0 = 17 back up to y1 = 0. The second runs from 12 to 50, twice
// the height. Halfway down 25 rows is 12.5, which roundHalfEven takes to the even 12.
TEST(FillPlan, GlassOn75x25) {
    const FillPlan plan = glassFillPlan(0, 75, 25);
    ASSERT_EQ(plan.count, 2);
    EXPECT_EQ(common::roundHalfEven(plan.spans[0].y0), 17);
    EXPECT_EQ(common::roundHalfEven(plan.spans[0].y1), 0);
    EXPECT_EQ(common::roundHalfEven(plan.spans[1].y0), 12);
    EXPECT_EQ(common::roundHalfEven(plan.spans[1].y1), 50);
    // With 7 as the first argument on a 25 x 25 button, the plan turns horizontal and the same
    // numbers land on x.
    const FillPlan upright = glassFillPlan(7, 25, 25);
    EXPECT_EQ(upright.spans[0].mode, graphics::GradientMode::Horizontal);
    EXPECT_EQ(common::roundHalfEven(upright.spans[0].x0), 17);
    EXPECT_EQ(common::roundHalfEven(upright.spans[1].x1), 50);
}

// The first span ends at -4, above the top edge, and the second reaches 36, below the 27-row
// button, so white lies beyond both edges and never shows at full strength. Halfway down 27 rows
// is 13.5, which goes to the even 14.
TEST(FillPlan, GelPlacesWhiteBeyondTheEdges) {
    const FillPlan plan = gelFillPlan(0, 75, 27);
    EXPECT_EQ(common::roundHalfEven(plan.spans[0].y1), -4) << "-27/6 = -4.5 goes to even";
    EXPECT_EQ(common::roundHalfEven(plan.spans[1].y0), 14);
    EXPECT_EQ(common::roundHalfEven(plan.spans[1].y1), 36);
    const FillPlan down = gelFillPlan(10, 27, 27);
    EXPECT_EQ(down.spans[0].mode, graphics::GradientMode::Horizontal);
    EXPECT_EQ(common::roundHalfEven(down.spans[0].x1), -4);
    EXPECT_EQ(common::roundHalfEven(down.spans[1].x1), 36);
}

TEST(ShapeButtonGlass, StepAtTheMiddleLineOn75x25) {
    NewButton b(u"");
    b.resizePixels(75, 25);
    b.button.setButtonStyle(7);
    b.button.setBackColor(Black);
    // First fill: light at row 0, running to black at row 17 (so row 11 is 11/17 of the way).
    EXPECT_TRUE(nearColour(b.pixel(37, 2), common::rgb(211, 211, 211), 1));
    // Both probes fit one linear fade reaching black at row 17. Row 2 keeps 15/17 of the light
    // colour and row 11 keeps 6/17, and 211 x 6/15 = 84.4, within one step of 84.
    EXPECT_TRUE(nearColour(b.pixel(37, 11), common::rgb(84, 84, 84), 1));
    // Second fill restarts at the state colour on row 12.
    EXPECT_EQ(b.pixel(37, 12), Black);
    EXPECT_TRUE(nearColour(b.pixel(37, 22), common::rgb(63, 63, 63), 1));
}

TEST(ShapeButtonGel, SecondFillStartsAtTheStateColourOnTheMiddleLine) {
    NewButton b(u"");
    b.resizePixels(75, 25);
    b.button.setButtonStyle(8);
    b.button.setBackColor(Black);
    // Working the probes below: row 11 keeps 14/29 of white, 255 x 14/29 = 123.1; row 22 is 10 of
    // the 21 rows from black towards white, 255 x 10/21 = 121.4.
    EXPECT_EQ(b.pixel(37, 12), Black);
    // White sits at row -4, black at row 25: row 11 is 15/29 of the way.
    EXPECT_TRUE(nearColour(b.pixel(37, 11), common::rgb(123, 123, 123), 1));
    // From black at row 12 towards white at row 33.
    EXPECT_TRUE(nearColour(b.pixel(37, 22), common::rgb(121, 121, 121), 1));
}

// Style 5 with fill 3 is flat in the normal look: top and bottom rows both equal the resolved
// 0x8000000F, the same value as style 5's BorderColor in the table below.
TEST(ShapeButtonStyleFill, Style5NormalIsPlainBackColour) {
    NewButton b(u"");
    b.resizePixels(80, 30);
    b.button.setButtonStyle(5);
    b.button.setButtonStyleColors(3);
    const common::Colour face = b.host.surface().resolve(0x8000000F);
    EXPECT_EQ(b.pixel(40, 2), face);
    EXPECT_EQ(b.pixel(40, 27), face);
}

// Each disabled style 6 to 8 gives its own middle colour and border colour, and the button's left
// column on the middle row holds the border; style 8 uses one colour for both.
TEST(ShapeButtonStyleFill, DisabledRows) {
    struct Case {
        std::int32_t style;
        common::Colour middle;
        common::Colour border;
    };
    const Case cases[] = {
        {6, 0x00DBE7E7, 0x008DABAB},
        {7, 0x00F0F0F0, 0x00B5B2AD},
        {8, 0x00A4B6B7, 0x00A4B6B7},
    };
    for (const auto& c : cases) {
        NewButton b(u"");
        b.resizePixels(75, 25);
        b.button.setButtonStyle(c.style);
        b.button.setButtonStyleColors(1);
        b.button.setEnabled(common::VbFalse);
        EXPECT_EQ(b.pixel(37, 12), c.middle) << c.style;
        EXPECT_EQ(b.button.BorderColor(), c.border) << c.style;
        EXPECT_EQ(b.pixel(0, 12), c.border) << c.style << ": the border drawn in it";
    }
}

// Back colours 1, 2 and 3 are normal, hover and pressed, so any border colour copied from them
// shows. Style 3 takes only the normal one, style 8 takes all three, and styles 0 and 9 get no
// border colours at all.
TEST(ShapeButtonStyleFill, BorderColoursByStyle) {
    const BackColours back{0x00000001, 0x00000002, 0x00000003};
    struct Case {
        std::int32_t style;
        BorderColours expected;
    };
    const Case cases[] = {
        {1, {0x80000015, 0x80000015, 0x80000014}},
        {2, {0x80000015, 0x80000015, 0x80000014}},
        {3, {0x00000001, 0x80000015, 0x80000014}},
        {4, {0x80000010, 0x80000010, 0x80000010}},
        {5, {0x8000000F, 0, 0}},
        {6, {0, 0, 0}},
        {7, {0x008F8F8E, 0x00B17F3C, 0x005C411D}},
        {8, {0x00000001, 0x00000002, 0x00000003}},
    };
    for (const auto& c : cases) {
        const auto b = styleBorderColours(c.style, back);
        ASSERT_TRUE(b) << c.style;
        EXPECT_EQ(b->BorderColor, c.expected.BorderColor) << c.style;
        EXPECT_EQ(b->BorderColorHover, c.expected.BorderColorHover) << c.style;
        EXPECT_EQ(b->BorderColorPressed, c.expected.BorderColorPressed) << c.style;
    }
    EXPECT_FALSE(styleBorderColours(0, back));
    EXPECT_FALSE(styleBorderColours(9, back));
}

// One entry per state shows which vertex follows the state: styles 6 to 8 vary vertex0 and style 5
// varies vertex1. Disabled style 5 falls back to 1 on both vertices, and disabled style 6 pressed
// falls back to 1 on vertex0. Disabled style 7 hovering keeps 2. Style 4 has no entry.
TEST(ShapeButtonStyleFill, StyleFillColoursByState) {
    const BackColours back{0x00000001, 0x00000002, 0x00000003};
    struct Case {
        std::int32_t style;
        VisualState state;
        bool enabled;
        common::Colour v0, v1;
    };
    const Case cases[] = {
        {5, VisualState::Pressed, true, 0x00A57F71, 3},
        {5, VisualState::Hovering, true, 0x00AC9891, 2},
        {5, VisualState::Normal, false, 1, 1},
        {6, VisualState::Pressed, false, 1, 0x00E0E6E6},
        {6, VisualState::Hovering, true, 1, 3},
        {7, VisualState::Pressed, true, 3, 0x00F8ECD5},
        {7, VisualState::Hovering, false, 2, 0x00FEFCF7},
        {7, VisualState::Normal, true, 1, 0x00EFEFEF},
        {8, VisualState::Pressed, true, 3, White},
        {8, VisualState::Hovering, true, 2, White},
        {8, VisualState::Normal, true, 1, White},
    };
    for (const auto& c : cases) {
        const auto f = styleFillColours(c.style, c.state, c.enabled, back);
        ASSERT_TRUE(f) << c.style;
        EXPECT_EQ(f->vertex0, c.v0) << c.style << " " << static_cast<int>(c.state);
        EXPECT_EQ(f->vertex1, c.v1) << c.style << " " << static_cast<int>(c.state);
        // disabledBorder stays false in each listed case, the disabled ones included.
        EXPECT_FALSE(f->disabledBorder);
    }
    EXPECT_FALSE(styleFillColours(4, VisualState::Normal, true, back));
}

} // namespace
