/*
 * Checks conversion of UTF-16 text to code page 936 bytes, and the prefix rule that takes a byte
 * count and drops a double-byte character cut in half. The Surface text tests then show that a
 * caption is measured and drawn only as its visible bytes. They also show that glyphs use exactly
 * the pen colour within their cell and that the background is left untouched.
 */
#include "graphics/ansi_text.h"
#include "pixel_set.h"

#include <gtest/gtest.h>

namespace {

// Three spaces, four double-byte characters and four spaces make 15 bytes. The first 11 bytes end
// just after the last character.
const std::u16string startCaption = u"   开始解码    ";

TEST(AnsiText, CodePage936BytesWithQuestionMarkForOthers) {
    EXPECT_EQ(graphics::toAnsi(u"A开"), std::string("A\xBF\xAA"));
    // The emoji is a surrogate pair with no code page byte, and it becomes a single '?'.
    EXPECT_EQ(graphics::toAnsi(u"x\U0001F600y"), "x?y");
    EXPECT_EQ(graphics::toAnsi(startCaption).size(), 15u);
}

struct PrefixCase {
    std::u16string text;
    int count;
    std::u16string visible;
};

TEST(AnsiText, FirstCountBytesDroppingACutCharacter) {
    // A count that ends on a lead byte loses that half-character: "a开" with 2 bytes keeps only
    // "a". A count beyond the end keeps everything.
    const PrefixCase cases[] = {
        {u"   开始解码    ", 11, u"   开始解码"},
        {u"a开", 2, u"a"},
        {u"a开", 3, u"a开"},
        {u"开始", 1, u""},
        {u"abc", 10, u"abc"},
        {u"abc", 0, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graphics::fromAnsiPrefix(graphics::toAnsi(c.text), c.count), c.visible)
            << c.count;
    EXPECT_EQ(graphics::ansiVisibleText(startCaption), u"   开始解码");
    EXPECT_EQ(graphics::ansiVisibleText(u"开始"), u"开");
}

TEST(Text, CaptionIsMeasuredAndDrawnAsItsFirst11Bytes) {
    auto surface = graphicstest::paperSurface(160, 30);
    const graphics::Size whole = surface.textExtent(startCaption);
    const std::string visibleBytes = graphics::toAnsi(u"   开始解码");
    const graphics::Size visible = surface.textExtent(visibleBytes, 11);
    // Measuring all 15 bytes counts the trailing spaces, so it comes out wider than the whole
    // caption, which is measured as 11 bytes.
    const graphics::Size allBytes = surface.textExtent(graphics::toAnsi(startCaption), 15);
    EXPECT_EQ(whole, visible);
    EXPECT_LT(whole.width, allBytes.width);
    EXPECT_GT(whole.height, 0);

    surface.textOut(5, 4, startCaption);
    auto reference = graphicstest::paperSurface(160, 30);
    reference.textOut(5, 4, visibleBytes, 11);
    EXPECT_EQ(graphicstest::inked(surface), graphicstest::inked(reference));
    EXPECT_FALSE(graphicstest::inked(surface).empty());
}

TEST(Text, DrawsInExactlyThePenColourInsideItsCellWithTransparentBackground) {
    auto surface = graphicstest::paperSurface(120, 30);
    surface.setPixel(0, 0, 0x00123456);
    surface.setForeColor(common::syscolour::ButtonShadow);
    surface.setFont({u"DejaVu Sans", 10.0, true});
    surface.textOut(10, 6, u"Hg开");
    const graphics::Size cell = surface.textExtent(u"Hg开");
    int inkedCount = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const auto c = surface.pixel(x, y);
            if (c == graphicstest::Paper || (x == 0 && y == 0))
                continue;
            ++inkedCount;
            EXPECT_EQ(c, common::rgb(128, 128, 128)) << x << "," << y;
            // The cell is measured from the drawing origin; one pixel of slack on each side allows
            // glyph overhang. Any pixel in a colour other than mid grey would show blending with
            // the paper.
            EXPECT_TRUE(x >= 9 && x <= 10 + cell.width && y >= 6 && y < 6 + cell.height)
                << x << "," << y;
        }
    EXPECT_GT(inkedCount, 20);
    EXPECT_EQ(surface.pixel(0, 0), 0x00123456u);
}

TEST(Text, BiggerFontMeasuresBiggerAndEmptyTextIsZeroWide) {
    auto surface = graphicstest::paperSurface(10, 10);
    surface.setFont({u"DejaVu Sans", 9.0});
    const auto small = surface.textExtent(u"开始解码");
    surface.setFont({u"DejaVu Sans", 18.0});
    const auto big = surface.textExtent(u"开始解码");
    EXPECT_GT(big.width, small.width);
    EXPECT_GT(big.height, small.height);
    EXPECT_EQ(surface.textExtent(u"").width, 0);
}

} // namespace
