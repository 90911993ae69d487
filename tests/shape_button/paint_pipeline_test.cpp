/*
 * Tests the shape button's sizing and painting through the NewButton helper: the minimum size, the
 * squaring of non-rectangular shapes, the switch of the surface to pixel units, the choice of
 * outline pen by state, the region handling on shape changes and the transparency mask. It also
 * tests the SplitColor and vertexChannel helpers directly.
 */
#include "button_fixture.h"

#include "controls/shape_button/render/split_color.h"
#include "graphics/gradient.h"

#include <gtest/gtest.h>

namespace {

using namespace shape_button;
using shape_button_test::NewButton;

// Widths and heights below 375 are raised to 375; a paint afterwards keeps that size.
TEST(ShapeButtonSize, MinimumIs375Twips) {
    NewButton b;
    b.host.setWidth(300);
    EXPECT_EQ(b.host.width(), 375);
    b.host.setHeight(200);
    EXPECT_EQ(b.host.height(), 375);
    b.host.setWidth(375);
    b.host.paint();
    EXPECT_EQ(b.host.width(), 375);
}

TEST(ShapeButtonSize, ShapesOtherThanRectanglesAreMadeSquare) {
    struct Case {
        std::int32_t shape;
        double w, h, expectW, expectH;
    };
    // Shapes 3, 10 and 11 become square on their larger side, so 1200 by 510 gives 1200 by 1200,
    // while shapes 0 and 1 keep both sides.
    const Case cases[] = {
        {3, 1200, 510, 1200, 1200}, {3, 510, 1200, 1200, 1200}, {10, 600, 600, 600, 600},
        {0, 1200, 510, 1200, 510},  {1, 510, 1200, 510, 1200},  {11, 900, 450, 900, 900},
    };
    for (const auto& c : cases) {
        NewButton b;
        b.host.setWidth(c.w);
        b.host.setHeight(c.h);
        b.button.setButtonShape(c.shape);
        EXPECT_EQ(b.host.width(), c.expectW) << c.shape;
        EXPECT_EQ(b.host.height(), c.expectH) << c.shape;
    }
}

TEST(ShapeButtonPaint, SwitchesTheSurfaceToPixels) {
    NewButton b;
    EXPECT_TRUE(b.host.autoRedraw());
    EXPECT_EQ(b.host.scaleMode(), graphics::ScaleUnit::Pixels);
    // A width of 1200 twips gives 80 pixels, and a height of 500 twips gives 33 pixels.
    EXPECT_EQ(b.host.scaleWidth(), 80);
    EXPECT_EQ(b.host.scaleHeight(), 33) << "500 twips snap to whole pixels";
}

TEST(ShapeButtonPaint, ToggleWithValueTruePaintsPressed) {
    NewButton b;
    // Button type 1 with Value true must set the IsPressed flag that painting reads.
    b.button.setButtonType(1);
    b.button.setValue(common::VbTrue);
    EXPECT_EQ(b.button.flags().IsPressed, common::VbTrue);
}

TEST(ShapeButtonPaint, OutlinePenFollowsTheState) {
    NewButton b;
    // Column 0 at row 15 lies on the left edge, and style 0 draws no edge lines over it, so that
    // pixel shows the outline pen.
    b.resizePixels(80, 30);
    b.button.setButtonStyle(0); // keeps the user's borders, draws no edge lines
    b.button.setBorderColor(0x00000011);
    b.button.setBorderColorHover(0x00000022);
    b.button.setBorderColorPressed(0x00000033);
    EXPECT_EQ(b.pixel(0, 15), 0x00000011u);
    b.host.setCursorPosition({5, 5});
    std::int16_t button = 0, shift = 0;
    float x = 0, y = 0;
    // The cursor at (5, 5) is inside the button, so the move switches to the hover pen.
    b.button.mouseMove(button, shift, x, y);
    EXPECT_EQ(b.pixel(0, 15), 0x00000022u);
    b.button.mouseDown(button, shift, x, y);
    EXPECT_EQ(b.pixel(0, 15), 0x00000033u) << "pressed wins over hover";
}

// Shape 11 after shape 1 keeps the rounded region and draws no border; only shape 0 removes the
// region.
TEST(ShapeButtonPaint, UnknownShapeDrawsNoOutlineAndKeepsTheRegion) {
    NewButton b;
    b.button.setButtonShape(1);
    ASSERT_TRUE(b.host.windowRegion().has_value());
    const graphics::Region rounded = *b.host.windowRegion();
    b.button.setButtonStyle(0);
    b.button.setBorderColor(0x00000011);
    b.button.setButtonShape(11);
    ASSERT_TRUE(b.host.windowRegion().has_value());
    EXPECT_EQ(*b.host.windowRegion(), rounded);
    EXPECT_NE(b.pixel(0, 15), 0x00000011u) << "no border drawn";
    b.button.setButtonShape(0);
    EXPECT_FALSE(b.host.windowRegion().has_value()) << "the rectangle removes the region";
}

TEST(ShapeButtonPaint, MaskColourIsTheSurfaceBackColourAndTheMaskIsTheBackImage) {
    NewButton b;
    // Colour scheme 0 makes the back transparent, with the back colour as the mask colour and the
    // current image as the mask picture.
    b.button.setButtonStyleColors(0);
    EXPECT_EQ(b.host.backStyle(), host::BackStyleTransparent);
    EXPECT_EQ(b.host.maskColor(), b.host.surface().backColor());
    ASSERT_TRUE(b.host.maskPicture());
    EXPECT_EQ(*b.host.maskPicture(), b.host.surface().image());
}

TEST(SplitColor, ResolvesSystemColoursAndMasksBeforeDividing) {
    const auto& palette = graphics::SystemPalette::classic();
    // A value with the high bit set is resolved through the classic palette first, here to grey
    // 128.
    const ColourChannels shadow = SplitColor(0x80000010, palette);
    EXPECT_EQ(shadow.red, 128);
    EXPECT_EQ(shadow.green, 128);
    EXPECT_EQ(shadow.blue, 128);
    // A plain value splits with red in the low byte, then green, then blue.
    const ColourChannels plain = SplitColor(0x00F7DBA5, palette);
    EXPECT_EQ(plain.red, 0xA5);
    EXPECT_EQ(plain.green, 0xDB);
    EXPECT_EQ(plain.blue, 0xF7);
    // A value the translation refuses is used as it stands.
    const ColourChannels refused = SplitColor(0x800000FF, palette);
    EXPECT_EQ(refused.red, 0xFF);
    EXPECT_EQ(refused.green, 0);
    EXPECT_EQ(refused.blue, 0);
}

TEST(GradientVertex, ChannelGoesToTheHighByte) {
    // The 8-bit channel is shifted into the high byte: 255 gives 0xFF00 and 1 gives 0x0100.
    EXPECT_EQ(graphics::vertexChannel(255), 0xFF00);
    EXPECT_EQ(graphics::vertexChannel(1), 0x0100);
    EXPECT_EQ(graphics::vertexChannel(0), 0);
}

} // namespace
