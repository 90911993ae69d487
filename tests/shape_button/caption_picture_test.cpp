/*
 * Tests how ShapeButton paints its caption, its picture and its drop-down and focus marks, by
 * checking pixels of the host surface. Caption tests render the caption once on a reference
 * surface to get its glyph pixels. They then rebuild the expected image by stamping those pixels
 * at the button's CaptionBox plus each draw's offset, in order, and compare it with the painted
 * surface. Picture and mark tests read single pixels at computed positions. Helpers put the button
 * into hover or pressed state by calling its mouse handlers directly, and each case builds a fresh
 * button so no state carries over.
 */
#include "button_fixture.h"
#include "pixel_checks.h"

#include "common/rounding.h"
#include "graphics/ansi_text.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using namespace shape_button;
using shape_button_test::NewButton;
using shape_button_test::sameImage;

// Five distinct colours, so each pixel shows which draw set it.
constexpr common::Colour Fill = 0x00102030;
constexpr common::Colour Fore = 0x000000AA;
constexpr common::Colour Hover = 0x0000BB00;
constexpr common::Colour PressedFore = 0x00CC0000;
constexpr common::Colour Effect = 0x00DDDDDD;

// A button that shows only its fill and caption: no outline (ButtonShape 11, so square), one
// solid colour in every state, style 0.
void captionOnly(NewButton& b, int size = 80) {
    b.button.setButtonShape(11);
    b.resizePixels(size, size);
    b.button.setButtonStyle(0);
    b.button.setBackColor(Fill);
    b.button.setBackColorHover(Fill);
    b.button.setBackColorPressed(Fill);
    b.button.setForeColor(Fore);
    b.button.setForeColorHover(Hover);
    b.button.setForeColorPressed(PressedFore);
    b.button.setEffectColor(Effect);
    b.button.setCaption(u"Ab");
}

void hover(NewButton& b) {
    // The host cursor is placed inside the button before the move, so the button finds the pointer
    // over it.
    b.host.setCursorPosition({1, 1});
    // The handlers take their arguments by non-const reference, so they need named locals.
    std::int16_t button = 0, shift = 0;
    float x = 0, y = 0;
    b.button.mouseMove(button, shift, x, y);
}

void press(NewButton& b) {
    std::int16_t button = 1, shift = 0;
    float x = 0, y = 0;
    b.button.mouseDown(button, shift, x, y);
}

// The pixels a text output of `caption` covers, relative to its top-left corner.
std::vector<std::pair<int, int>> glyphPixels(const graphics::Font& font,
                                             const std::u16string& caption) {
    // Reference rendering: white text on a cleared black surface, drawn at (20, 20) so that glyph
    // parts reaching left of or above the origin still land on the surface; offsets can therefore
    // be negative.
    graphics::Surface ref(200, 100);
    ref.setFont(font);
    ref.setBackColor(0);
    ref.clear();
    ref.setForeColor(0x00FFFFFF);
    ref.textOut(20, 20, caption);
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x)
            if (ref.pixel(x, y) == 0x00FFFFFFu)
                pixels.emplace_back(x - 20, y - 20);
    return pixels;
}

struct Draw {
    common::Colour colour;
    int dx, dy;
};

// The design's picture of a caption: the fill, then each text output in order.
std::vector<common::Colour> expectedImage(int size, const std::vector<std::pair<int, int>>& glyph,
                                          int x, int y, const std::vector<Draw>& draws) {
    // Every pixel starts as Fill. Each draw stamps the glyph in its colour at the box origin plus
    // its offset, later draws overwrite earlier ones, and pixels outside the size-by-size square
    // are dropped.
    std::vector<common::Colour> image(static_cast<std::size_t>(size * size), Fill);
    for (const Draw& d : draws)
        for (const auto& [gx, gy] : glyph) {
            const int px = x + d.dx + gx, py = y + d.dy + gy;
            if (px >= 0 && py >= 0 && px < size && py < size)
                image[static_cast<std::size_t>(py * size + px)] = d.colour;
        }
    return image;
}

std::vector<Draw> outlineDraws(common::Colour fore, int shift) {
    std::vector<Draw> draws;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            // Nine passes, one per offset in the 3 x 3 block around the shift. Each stamps the
            // effect colour there and then the foreground at the shift itself, so the foreground
            // is the last draw and covers the centre.
            draws.push_back({Effect, i + shift, j + shift});
            draws.push_back({fore, shift, shift});
        }
    return draws;
}

enum class State { Normal, Hovering, Pressed };

TEST(ShapeButtonCaption, EffectsByStateAsDesigned) {
    struct Case {
        std::int32_t effect;
        State state;
        std::vector<Draw> draws;
    };
    // Effect 1 puts the effect colour one pixel up-left, effect 2 one pixel down-right, and effect
    // 3 on all sides. Pressing moves every draw one pixel right and down, and effect 4 draws no
    // caption at all.
    const std::vector<Case> cases = {
        {0, State::Normal, {{Fore, 0, 0}}},
        {0, State::Hovering, {{Hover, 0, 0}}},
        {0, State::Pressed, {{PressedFore, 1, 1}}},
        {1, State::Normal, {{Effect, -1, -1}, {Fore, 0, 0}}},
        {1, State::Hovering, {{Effect, -1, -1}, {Hover, 0, 0}}},
        {1, State::Pressed, {{Effect, 0, 0}, {PressedFore, 1, 1}}},
        {2, State::Normal, {{Effect, 1, 1}, {Fore, 0, 0}}},
        {2, State::Hovering, {{Effect, 1, 1}, {Hover, 0, 0}}},
        {2, State::Pressed, {{Effect, 2, 2}, {PressedFore, 1, 1}}},
        {3, State::Normal, outlineDraws(Fore, 0)},
        {3, State::Hovering, outlineDraws(Hover, 0)},
        {3, State::Pressed, outlineDraws(PressedFore, 1)},
        {4, State::Normal, {}},
        {4, State::Pressed, {}},
    };
    for (const auto& c : cases) {
        NewButton b;
        captionOnly(b);
        b.button.setCaptionEffect(c.effect);
        if (c.state == State::Hovering)
            hover(b);
        if (c.state == State::Pressed)
            press(b);
        // CaptionBox is read after the state is set; the pressed shift shows in the draws'
        // offsets, not in the box.
        const PixelBox box = b.button.paintMembers().CaptionBox;
        const auto glyph = glyphPixels(b.host.surface().font(), u"Ab");
        // An empty glyph would make the expected image all Fill, so this guards against a caption
        // that renders nothing on the reference surface.
        ASSERT_FALSE(glyph.empty());
        const auto expected = expectedImage(80, glyph, box.x, box.y, c.draws);
        const std::string name = "caption_effect" + std::to_string(c.effect) + "_state" +
                                 std::to_string(static_cast<int>(c.state));
        EXPECT_TRUE(sameImage(name, 80, b.host.surface().pixels(), expected));
    }
}

TEST(ShapeButtonCaption, DisabledLookIgnoresEffectAndState) {
    const common::Colour shadow = graphics::SystemPalette::classic().colour(16);
    const common::Colour highlight = graphics::SystemPalette::classic().colour(20);
    struct Case {
        std::int32_t style;
        std::vector<Draw> draws;
    };
    // Styles 1 and 3 draw the caption in highlight one pixel down-right, then in shadow at the box
    // itself; style 4 draws the shadow alone. Neither effect 3 nor the pressed state changes any
    // of it.
    const std::vector<Case> cases = {
        {1, {{highlight, 1, 1}, {shadow, 0, 0}}},
        {3, {{highlight, 1, 1}, {shadow, 0, 0}}},
        {4, {{shadow, 0, 0}}},
    };
    for (const auto& c : cases) {
        NewButton b;
        captionOnly(b);
        b.button.setButtonStyle(c.style);
        b.button.setButtonStyleColors(1);
        // The back colours are set again after the style calls so the background is Fill, as
        // expectedImage assumes.
        b.button.setBackColor(Fill);
        b.button.setBackColorHover(Fill);
        b.button.setBackColorPressed(Fill);
        b.button.setCaptionEffect(3);
        b.button.setCaptionStyle(1); // never recolours: the last pen is a system colour value
        // Pressed before being disabled, yet the expected draws carry no pressed shift.
        press(b);
        b.button.setEnabled(common::VbFalse);
        const PixelBox box = b.button.paintMembers().CaptionBox;
        const auto glyph = glyphPixels(b.host.surface().font(), u"Ab");
        const auto expected = expectedImage(80, glyph, box.x, box.y, c.draws);
        EXPECT_TRUE(sameImage("caption_disabled_style" + std::to_string(c.style), 80,
                              b.host.surface().pixels(), expected));
    }
}

TEST(ShapeButtonCaption, PlacedByCaptionAlignment) {
    NewButton b;
    b.button.setCaption(u"Ab");
    b.resizePixels(121, 40);
    const graphics::Size size = b.host.surface().textExtent(u"Ab");
    // Both checks make sure the caption fits in half the button, so every alignment keeps it
    // inside.
    ASSERT_LT(size.width * 2, 121);
    ASSERT_LT(size.height * 2, 40);
    struct Case {
        std::int32_t alignment;
        int x, y;
    };
    // Centring rounds half to even: a caption 14 wide gives (121 - 14) / 2 = 53.5, which becomes
    // 54.
    const int centreX = common::roundHalfEven((121.0 - size.width) / 2);
    const int centreY = common::roundHalfEven((40.0 - size.height) / 2);
    // Small captions: the fractional top and left margins round to 6.
    const Case cases[] = {
        {0, centreX, 6},
        {1, 6, centreY},
        {2, centreX, centreY},
        {3, 121 - size.width - 5, centreY},
        {4, centreX, 40 - size.height - 5},
    };
    // Alignments 3 and 4 leave a 5-pixel margin at the right or bottom edge: for a caption 14
    // wide, the right-aligned x is 121 - 14 - 5 = 102.
    for (const auto& c : cases) {
        b.button.setCaptionAlignment(c.alignment);
        const PixelBox box = b.button.paintMembers().CaptionBox;
        EXPECT_EQ(box.x, c.x) << c.alignment;
        EXPECT_EQ(box.y, c.y) << c.alignment;
        EXPECT_EQ(box.width, size.width);
        EXPECT_EQ(box.height, size.height);
    }
    // An alignment without a meaning keeps the last box, even for a new caption.
    const PixelBox before = b.button.paintMembers().CaptionBox;
    b.button.setCaptionAlignment(7);
    b.button.setCaption(u"A much longer caption");
    const PixelBox after = b.button.paintMembers().CaptionBox;
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.width, before.width);
}

TEST(ShapeButtonCaption, DoubleByteCaptionIsCutToItsUtf16Length) {
    NewButton b;
    b.resizePixels(200, 30);
    b.button.setCaption(u"   开始解码    ");
    // 11 UTF-16 units: the first 11 bytes in code page 936 are the spaces and four characters.
    const std::string visible = graphics::toAnsi(u"   开始解码");
    ASSERT_EQ(visible.size(), 11u);
    // The whole caption is 15 bytes in that code page; cutting it at 11 leaves out the four
    // trailing spaces, so the box is as wide as the visible 11 bytes.
    EXPECT_EQ(b.button.paintMembers().CaptionBox.width,
              b.host.surface().textExtent(visible, 11).width);
}

TEST(ShapeButtonCaption, GradientStylesRecolourOnlyTheCaptionsPixels) {
    // One button per gradient style, each with black ForeColor and with ForeColorPressed (200,
    // 100, 50) as the gradient's two ends.
    for (std::int32_t style : {1, 2}) {
        NewButton b;
        captionOnly(b, 80);
        b.button.setForeColor(common::rgb(0, 0, 0));
        b.button.setForeColorPressed(common::rgb(200, 100, 50));
        b.button.setCaptionStyle(style);
        const auto glyph = glyphPixels(b.host.surface().font(), u"Ab");
        const PixelBox box = b.button.paintMembers().CaptionBox;
        std::set<std::pair<int, int>> caption;
        for (const auto& [gx, gy] : glyph)
            caption.insert({box.x + gx, box.y + gy});
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const common::Colour actual = b.pixel(x, y);
                if (!caption.count({x, y})) {
                    EXPECT_EQ(actual, Fill) << x << "," << y;
                    continue;
                }
                // Style 1: F at the left edge to S at the right; style 2: S at the top to F at
                // the bottom. Blue adds the rounded step to the start channel.
                const double t = style == 1 ? x / 80.0 : y / 80.0;
                const auto along = [&](int from, int to) {
                    // (to - from) / 80 is the step per pixel, and t * 80 gives back x or y. Red
                    // and green round the whole sum half to even: style 1 at x = 1 gives red
                    // round(2.5) = 2 and green round(1.25) = 1.
                    return common::roundHalfEven(from + (to - from) / 80.0 * (t * 80.0));
                };
                // Blue rounds only the step before adding the start: style 1 at x = 1 gives 0 +
                // round(0.625) = 1, and style 2 at y = 1 gives 50 + round(-0.625) = 49.
                const common::Colour expected =
                    style == 1 ? common::rgb(along(0, 200), along(0, 100),
                                             0 + common::roundHalfEven(50 / 80.0 * x))
                               : common::rgb(along(200, 0), along(100, 0),
                                             50 + common::roundHalfEven(-50 / 80.0 * y));
                EXPECT_EQ(actual, expected) << "style " << style << " at " << x << "," << y;
            }
    }
}

TEST(ShapeButtonCaption, GradientWithEqualColoursLeavesTheCaptionUntilHovered) {
    NewButton b;
    captionOnly(b);
    b.button.setForeColorPressed(Fore);
    b.button.setCaptionStyle(1);
    const auto glyph = glyphPixels(b.host.surface().font(), u"Ab");
    const PixelBox box = b.button.paintMembers().CaptionBox;
    // The first glyph pixel in scan order: the topmost row, then the leftmost pixel in it.
    const auto [gx, gy] = glyph.front();
    // With both ends of the gradient equal to Fore, the normal look is plain Fore.
    EXPECT_EQ(b.pixel(box.x + gx, box.y + gy), Fore);
    hover(b);
    EXPECT_NE(b.pixel(box.x + gx, box.y + gy), Fore);
    EXPECT_NE(b.pixel(box.x + gx, box.y + gy), Hover) << "shaded towards it, not painted in it";
}

// --- picture ---

graphics::PicturePtr solidPicture(int w, int h, common::Colour colour) {
    // Fully opaque: 0xFF in the top byte, the colour in the low three bytes. Pixels read back from
    // the surface carry the colour without that byte.
    return std::make_shared<const graphics::Picture>(w, h, 0xFF000000u | colour);
}

TEST(ShapeButtonPicture, FractionalMarginsOfTopAndLeft) {
    struct Case {
        std::int32_t alignment;
        int W, H, size;
        int x, y;
    };
    // Alignment 0 centres horizontally, (80 - 16) / 2 = 32, with a top margin that depends on the
    // picture: 4 for a 16-pixel picture and 5 for an 8-pixel one in a 25-pixel button. Alignment 3
    // right-aligns with a 5-pixel margin, 80 - 16 - 5 = 59, and alignment 4 bottom-aligns, 26 - 16
    // - 5 = 5.
    const Case cases[] = {
        {0, 80, 25, 16, 32, 4}, {0, 80, 25, 8, 36, 5},  {1, 121, 25, 16, 5, 4},
        {2, 80, 26, 16, 32, 5}, {3, 80, 26, 16, 59, 5}, {4, 80, 26, 16, 32, 5},
    };
    for (const auto& c : cases) {
        NewButton b(u"");
        b.resizePixels(c.W, c.H);
        b.button.setPictureAlignment(c.alignment);
        b.button.setPicture(solidPicture(c.size, c.size, 0x00332211));
        const PixelBox box = b.button.paintMembers().PictureRect;
        EXPECT_EQ(box.x, c.x) << c.alignment << " " << c.size;
        EXPECT_EQ(box.y, c.y) << c.alignment << " " << c.size;
        EXPECT_EQ(box.width, c.size);
        EXPECT_EQ(box.height, c.size);
        // The box's top-left pixel holds the picture's colour, so the picture is drawn where the
        // box says.
        EXPECT_EQ(b.pixel(c.x, c.y), 0x00332211u);
    }
}

TEST(ShapeButtonPicture, NoPictureZeroesTheSize) {
    NewButton b;
    b.button.setPicture(solidPicture(16, 16, 0x00332211));
    // Clearing the picture after one was set must reset the box size, not keep the old 16 by 16.
    b.button.setPicture(nullptr);
    EXPECT_EQ(b.button.paintMembers().PictureRect.width, 0);
    EXPECT_EQ(b.button.paintMembers().PictureRect.height, 0);
}

struct PictureButton {
    NewButton b{u""};
    PictureButton(common::Colour backColor) {
        // Picture box: (80 - 16) / 2 = 32 and (30 - 16) / 2 = 7, so it covers x 32..47 and y
        // 7..22.
        b.resizePixels(80, 30);
        b.button.setButtonStyle(0);
        b.button.setBackColor(backColor);
        b.button.setBackColorHover(backColor);
        b.button.setBackColorPressed(backColor);
        b.button.setPicture(solidPicture(16, 16, 0x00332211)); // centred at (32, 7)
    }
};

TEST(ShapeButtonPicture, DisabledGreysFromTheBlueChannel) {
    PictureButton p(Fill);
    p.b.button.setEnabled(common::VbFalse);
    // The colour's high byte, 0x33, which is blue in the 0x00BBGGRR layout, is copied to all three
    // channels; (47, 22) is the picture's last pixel.
    EXPECT_EQ(p.b.pixel(32, 7), 0x00333333u);
    EXPECT_EQ(p.b.pixel(47, 22), 0x00333333u);
    EXPECT_EQ(p.b.pixel(48, 15), Fill) << "BackColor pixels are left";
    EXPECT_EQ(p.b.pixel(40, 23), Fill);
}

TEST(ShapeButtonPicture, GreyPassVisitsOneColumnAndRowMoreUnlessBackColor) {
    // A system colour BackColor never equals a pixel, so the fill right of and below the
    // picture is greyed too (button face (212, 208, 200) -> blue 200).
    PictureButton p(0x8000000F);
    p.b.button.setEnabled(common::VbFalse);
    // The grey pass spans x 32..48 and y 7..23, one column and one row past the picture: (48, 15),
    // (40, 23) and the corner (48, 23) are greyed, while (49, 15) and (40, 24) are not.
    EXPECT_EQ(p.b.pixel(48, 15), 0x00C8C8C8u);
    EXPECT_EQ(p.b.pixel(40, 23), 0x00C8C8C8u);
    EXPECT_EQ(p.b.pixel(48, 23), 0x00C8C8C8u);
    EXPECT_NE(p.b.pixel(49, 15), 0x00C8C8C8u);
    EXPECT_NE(p.b.pixel(40, 24), 0x00C8C8C8u);
}

TEST(ShapeButtonPicture, PictureGrayOnlyInTheNormalState) {
    PictureButton p(Fill);
    p.b.button.setPictureGray(common::VbTrue);
    // With PictureGray set, the normal look greys from the low byte, red 0x11, giving 0x111111.
    EXPECT_EQ(p.b.pixel(32, 7), 0x00111111u) << "red grey pass";
    hover(p.b);
    EXPECT_EQ(p.b.pixel(32, 7), 0x00332211u);
    press(p.b);
    EXPECT_EQ(p.b.pixel(32, 7), Fill) << "pressed: moved one pixel right and down";
    EXPECT_EQ(p.b.pixel(33, 8), 0x00332211u);
    // 1 is nonzero but not VbTrue; after the release and a move off the button, the normal look
    // returns ungreyed.
    p.b.button.setPictureGray(1);
    std::int16_t button = 1, shift = 0;
    float x = 0, y = 0;
    p.b.button.mouseUp(button, shift, x, y);
    // The cursor is moved outside, so the next move ends hovering and the button is back in its
    // normal state.
    p.b.host.setCursorPosition({-5, -5});
    p.b.button.mouseMove(button, shift, x, y);
    EXPECT_EQ(p.b.pixel(32, 7), 0x00332211u) << "only exactly True greys";
}

TEST(ShapeButtonPicture, Style5HoverDrawsASecondCopyUpLeft) {
    PictureButton p(Fill);
    p.b.button.setButtonStyle(5);
    p.b.button.setButtonStyleColors(1);
    hover(p.b);
    // The copy sits one pixel up and left of the picture at (32, 7); the original still reaches
    // (47, 22).
    EXPECT_EQ(p.b.pixel(31, 6), 0x00332211u);
    EXPECT_EQ(p.b.pixel(47, 22), 0x00332211u);
}

// --- marks ---

TEST(ShapeButtonMarks, DropDownRightOn100x25) {
    NewButton b(u"");
    b.resizePixels(100, 25);
    b.button.setButtonStyle(0);
    b.button.setBackColor(Fill);
    b.button.setDropDown(2);
    // Two chevrons near the right edge, each made of two nested V lines in black. The outer line
    // of the first runs from (85, 9) down to (88, 12) and back up to (91, 9), and the second
    // chevron sits four rows lower.
    const std::vector<std::pair<int, int>> black = {
        {85, 9},  {86, 10}, {87, 11}, {88, 12}, {89, 11}, {90, 10}, {91, 9}, // outer first
        {86, 9},  {87, 10}, {88, 11}, {89, 10}, {90, 9},                     // inner first
        {85, 13}, {88, 16}, {91, 13}, {86, 13}, {88, 15}, {90, 13},          // second chevron
    };
    for (const auto& [x, y] : black)
        EXPECT_EQ(b.pixel(x, y), 0u) << x << "," << y;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{92, 8}, {91, 8}, {92, 12}})
        EXPECT_EQ(b.pixel(x, y), Fill) << x << "," << y << ": lines stop short of their end";
    b.button.setDropDown(1);
    EXPECT_EQ(b.pixel(8, 9), 0u) << "left mark at (2, 4)";
    b.button.setDropDown(0);
    EXPECT_EQ(b.pixel(8, 9), Fill);
}

TEST(ShapeButtonMarks, FocusDotsBlackenThePenColourOnMatchingParity) {
    NewButton b(u"");
    b.resizePixels(75, 25);
    b.button.setButtonStyle(0);
    b.button.setBackColor(0x00D1D1D1); // the focus outline's own colour: dotted as well
    // Dots land where x + y is even: (4, 4), (5, 5), (11, 11) and (70, 20) turn black, while (4,
    // 5) and (11, 12) keep the colour.
    b.button.gotFocus();
    EXPECT_EQ(b.pixel(4, 4), 0u);
    EXPECT_EQ(b.pixel(70, 20), 0u);
    EXPECT_EQ(b.pixel(5, 5), 0u);
    EXPECT_EQ(b.pixel(4, 5), 0x00D1D1D1u);
    EXPECT_EQ(b.pixel(11, 11), 0u) << "any pixel of that colour in the area";
    EXPECT_EQ(b.pixel(11, 12), 0x00D1D1D1u);
    EXPECT_EQ(b.pixel(1, 1), 0x00D1D1D1u) << "outside the dotted area";
    b.button.setFocusRect(common::VbFalse);
    EXPECT_EQ(b.pixel(11, 11), 0x00D1D1D1u);
}

TEST(ShapeButtonMarks, NoDotsForStyles4To7Focus) {
    for (std::int32_t style : {4, 6, 7}) {
        NewButton b(u"");
        b.resizePixels(75, 25);
        b.button.setButtonStyle(style);
        b.button.setButtonStyleColors(1);
        b.button.setBackColor(0x00D1D1D1);
        b.button.setBackColorHover(0x00D1D1D1);
        b.button.setBackColorPressed(0x00D1D1D1);
        b.button.gotFocus();
        // (11, 11), which is blackened under style 0, keeps its colour in these styles.
        EXPECT_NE(b.pixel(11, 11), 0u) << style;
    }
}

TEST(ShapeButtonMarks, CaptionFocusBoxOfStyle4) {
    NewButton b;
    b.resizePixels(120, 40);
    b.button.setButtonStyle(4);
    b.button.setCaption(u"Ab");
    b.button.gotFocus();
    const PixelBox box = b.button.paintMembers().CaptionBox;
    // The box outline runs from (x - 3, y - 2) to (x + width + 1, y + height + 1) around the
    // caption, and its interior is left as it was.
    const common::Colour boxColour = 0x00CC9999;
    EXPECT_EQ(b.pixel(box.x - 3, box.y - 2), boxColour);
    EXPECT_EQ(b.pixel(box.x + box.width + 1, box.y + box.height + 1), boxColour);
    EXPECT_EQ(b.pixel(box.x - 3, box.y + box.height + 1), boxColour);
    EXPECT_NE(b.pixel(box.x + box.width + 2, box.y), boxColour) << "right edge exclusive";
    EXPECT_NE(b.pixel(box.x - 2, box.y - 1), boxColour) << "inside not filled";
    b.button.setCaption(u"");
    EXPECT_NE(b.pixel(box.x - 3, box.y - 2), boxColour) << "empty caption: no box";
}

} // namespace
