/*
 * Tests the ShapeButton property defaults and writers through the NewButton helper. It covers the
 * starting look, the change report and repaint after each writer call, the range check on
 * MousePointer, the colour rewriting by the ButtonStyle and ButtonTheme writers, and the
 * properties passed to the host. Several expectations depend on the repaint after a write: for
 * styles 1 to 8 it overwrites the border colours, so a border writer's value may not survive.
 */
#include "button_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace shape_button;
using shape_button_test::NewButton;

// Default for all three back colours of a new button.
constexpr common::Colour Face = 0x8000000F;

TEST(ShapeButtonNew, StartsWithTheDesignedLook) {
    NewButton b(u"cmdOpen");
    ShapeButton& s = b.button;
    EXPECT_EQ(s.Caption(), u"cmdOpen");
    EXPECT_EQ(b.host.width(), 1200);
    EXPECT_EQ(b.host.height(), 495) << "500 twips, snapped to 33 whole pixels";
    EXPECT_EQ(s.ButtonStyle(), 1);
    EXPECT_EQ(s.ButtonStyleColors(), 1);
    EXPECT_EQ(s.ButtonShape(), 0);
    EXPECT_EQ(s.CaptionAlignment(), 2);
    EXPECT_EQ(s.PictureAlignment(), 2);
    EXPECT_EQ(s.BackColor(), Face);
    EXPECT_EQ(s.BackColorHover(), Face);
    EXPECT_EQ(s.BackColorPressed(), Face);
    // Set by the first repaint, from style 1.
    EXPECT_EQ(s.BorderColor(), 0x80000015u);
    EXPECT_EQ(s.BorderColorHover(), 0x80000015u);
    EXPECT_EQ(s.BorderColorPressed(), 0x80000014u);
    EXPECT_EQ(s.ForeColor(), 0x00000000u);
    EXPECT_EQ(s.ForeColorPressed(), 0x000000FFu);
    EXPECT_EQ(s.ForeColorHover(), 0x00FF0000u);
    EXPECT_EQ(s.EffectColor(), 0x00FFFFFFu);
    EXPECT_EQ(s.FocusRect(), common::VbTrue);
    EXPECT_EQ(s.value(), common::VbFalse);
    EXPECT_EQ(s.Enabled(), common::VbTrue);
    EXPECT_EQ(s.Font().name, u"Tahoma");
    // Construction reports no change, yet it repaints at least once.
    EXPECT_TRUE(b.host.changeReports().empty()) << "initialising reports nothing";
    EXPECT_GE(b.host.refreshCount(), 1);
}

TEST(ShapeButtonWriters, StoreReportByNameAndRepaintEvenWhenUnchanged) {
    NewButton b;
    const int before = b.host.refreshCount();
    // Each writer reports and repaints even when the value is unchanged, so three calls give three
    // reports and three refreshes.
    b.button.setValue(common::VbFalse);
    b.button.setCaption(b.button.Caption());
    b.button.setMousePointer(11);
    ASSERT_EQ(b.host.changeReports(),
              (std::vector<std::string>{"Value", "Caption", "MousePointer"}));
    EXPECT_EQ(b.host.refreshCount(), before + 3);
    EXPECT_EQ(b.host.mousePointer(), 11);
}

TEST(ShapeButtonWriters, MousePointerOverflowChangesNothing) {
    NewButton b;
    b.button.setMousePointer(2);
    b.host.clearChangeReports();
    const int before = b.host.refreshCount();
    // The range is that of a 16-bit signed integer: 40000 and -32769 throw overflow_error and
    // leave the value, the reports and the refresh count untouched, while -32768 is accepted.
    EXPECT_THROW(b.button.setMousePointer(40000), std::overflow_error);
    EXPECT_THROW(b.button.setMousePointer(-32769), std::overflow_error);
    EXPECT_EQ(b.button.MousePointer(), 2);
    EXPECT_TRUE(b.host.changeReports().empty());
    EXPECT_EQ(b.host.refreshCount(), before);
    b.button.setMousePointer(-32768);
    EXPECT_EQ(b.button.MousePointer(), -32768);
}

// fillBefore is set as ButtonStyleColors before the style is written, and fillAfter is the value
// expected afterwards.
struct StylePresetCase {
    std::int32_t style;
    std::int32_t fillBefore;
    common::Colour back, hover, pressed;
    std::int32_t fillAfter;
};

TEST(ShapeButtonStyle, WriterAppliesTheColourPreset) {
    // Some presets also move the fill: style 4 turns 5 into 1 but keeps 0, style 6 turns 5 into 3
    // but keeps 0, and style 7 keeps 4.
    const StylePresetCase cases[] = {
        {2, 2, Face, Face, Face, 2},
        {4, 5, Face, Face, 0x00999999, 1},
        {4, 0, Face, Face, 0x00999999, 0},
        {5, 1, Face, 0x00B6A59F, 0x00AF8C80, 1},
        {6, 5, 0x00D2DEDD, 0x00FFFFFF, 0x00FFFFFF, 3},
        {6, 0, 0x00D2DEDD, 0x00FFFFFF, 0x00FFFFFF, 0},
        {7, 4, 0x00D8D8D8, 0x00F7DBA5, 0x00EFCE92, 4},
        {8, 1, 0x80000001, 0x80000001, 0x80000001, 1},
    };
    for (const auto& c : cases) {
        NewButton b;
        b.button.setButtonStyleColors(c.fillBefore);
        b.host.clearChangeReports();
        b.button.setButtonStyle(c.style);
        EXPECT_EQ(b.button.BackColor(), c.back) << c.style;
        EXPECT_EQ(b.button.BackColorHover(), c.hover) << c.style;
        EXPECT_EQ(b.button.BackColorPressed(), c.pressed) << c.style;
        EXPECT_EQ(b.button.ButtonStyleColors(), c.fillAfter) << c.style;
        // Only ButtonStyle is reported; the preset colours change without reports of their own.
        EXPECT_EQ(b.host.changeReports(), std::vector<std::string>{"ButtonStyle"}) << c.style;
    }
}

TEST(ShapeButtonStyle, ValuesWithoutPresetKeepEveryColour) {
    // Styles 0, 9 and -1 have no preset: the user's back colour stays and hover keeps Face.
    for (std::int32_t style : {0, 9, -1}) {
        NewButton b;
        b.button.setBackColor(0x00123456);
        b.button.setBorderColor(0x00654321);
        b.host.clearChangeReports();
        const int before = b.host.refreshCount();
        b.button.setButtonStyle(style);
        EXPECT_EQ(b.button.ButtonStyle(), style);
        EXPECT_EQ(b.button.BackColor(), 0x00123456u);
        EXPECT_EQ(b.button.BackColorHover(), Face);
        // Style 1's repaint had replaced the user's border; nothing replaces it any more.
        EXPECT_EQ(b.button.BorderColor(), 0x80000015u);
        EXPECT_EQ(b.host.changeReports(), std::vector<std::string>{"ButtonStyle"});
        EXPECT_EQ(b.host.refreshCount(), before + 1);
    }
}

// With style 0 a theme sets both back and border colours; style 7's repaint replaces the theme's
// borders with its own, and style 8 derives its borders from the back colours.
TEST(ShapeButtonTheme, ThemeColoursAndBorderRewriteByStyle) {
    NewButton b;
    b.button.setButtonStyle(0);
    b.button.setButtonTheme(6);
    EXPECT_EQ(b.button.BackColor(), 0x0026368Bu);
    EXPECT_EQ(b.button.BackColorHover(), 0x004763FFu);
    EXPECT_EQ(b.button.BackColorPressed(), 0x00425CEEu);
    EXPECT_EQ(b.button.BorderColor(), 0x000000FFu);
    EXPECT_EQ(b.button.BorderColorHover(), 0x000000FFu);
    EXPECT_EQ(b.button.BorderColorPressed(), 0x000000FFu);

    b.button.setButtonStyle(7);
    b.button.setButtonTheme(6);
    EXPECT_EQ(b.button.BackColor(), 0x0026368Bu);
    EXPECT_EQ(b.button.BorderColor(), 0x008F8F8Eu) << "the writer's repaint rewrites the borders";
    EXPECT_EQ(b.button.BorderColorHover(), 0x00B17F3Cu);
    EXPECT_EQ(b.button.BorderColorPressed(), 0x005C411Du);

    b.button.setButtonStyle(8);
    b.button.setButtonTheme(2);
    EXPECT_EQ(b.button.BorderColor(), 0x003DB4A2u) << "style 8 borders come from the back colours";
    EXPECT_EQ(b.button.BorderColorHover(), 0x00DFF4F2u);
    EXPECT_EQ(b.button.BorderColorPressed(), 0x00B8E7E0u);
}

TEST(ShapeButtonTheme, ZeroAfterAThemeKeepsItsColours) {
    NewButton b;
    b.button.setButtonTheme(3);
    // Theme 0 applies nothing, so theme 3's colours remain.
    b.button.setButtonTheme(0);
    EXPECT_EQ(b.button.ButtonTheme(), 0);
    EXPECT_EQ(b.button.BackColor(), 0x00B5A09Du);
    EXPECT_EQ(b.button.BackColorHover(), 0x00F7F5F4u);
    EXPECT_EQ(b.button.BackColorPressed(), 0x00ECE7E6u);
}

TEST(ShapeButtonTheme, ThenStyleAppliesTheStylePreset) {
    NewButton b;
    b.button.setButtonTheme(5);
    // A style written after a theme replaces the theme's back colours with the style's preset.
    b.button.setButtonStyle(7);
    EXPECT_EQ(b.button.BackColor(), 0x00D8D8D8u);
    EXPECT_EQ(b.button.BackColorHover(), 0x00F7DBA5u);
    EXPECT_EQ(b.button.BorderColor(), 0x008F8F8Eu);
}

TEST(ShapeButtonBorder, WriterIsOverruledByTheRepaintOfStyles1To8) {
    NewButton b;
    b.button.setButtonStyle(3);
    b.button.setBackColor(0x00112233);
    b.host.clearChangeReports();
    // The write is reported, but style 3's repaint sets BorderColor to BackColor, and saving
    // stores that repainted value.
    b.button.setBorderColor(0x00ABCDEF);
    EXPECT_EQ(b.host.changeReports(), std::vector<std::string>{"BorderColor"});
    EXPECT_EQ(b.button.BorderColor(), 0x00112233u) << "style 3 borders in BackColor";
    const host::PropertyBag bag = b.host.save();
    EXPECT_EQ(bag.readColour("BorderColor", 0), 0x00112233u);
}

TEST(ShapeButtonPassedThrough, EnabledFontAndIconGoToTheHost) {
    NewButton b;
    b.host.clearChangeReports();
    // Enabled, Font and MouseIcon are forwarded to the host and reported in call order; hWnd and
    // hdc come from the host, and Refresh adds exactly one refresh.
    b.button.setEnabled(common::VbFalse);
    EXPECT_FALSE(b.host.enabled());
    EXPECT_EQ(b.button.Enabled(), common::VbFalse);
    graphics::Font font;
    font.name = u"宋体";
    font.size = 12;
    b.button.setFont(font);
    EXPECT_EQ(b.host.font(), font);
    auto icon = std::make_shared<const graphics::Picture>(2, 2);
    b.button.setMouseIcon(icon);
    EXPECT_EQ(b.host.mouseIcon(), icon);
    EXPECT_EQ(b.host.changeReports(), (std::vector<std::string>{"Enabled", "Font", "MouseIcon"}));
    EXPECT_EQ(b.button.hWnd(), testsupport::FakeControlHost::ThisWindow);
    EXPECT_EQ(b.button.hdc(), b.host.hdc());
    const int before = b.host.refreshCount();
    b.button.Refresh();
    EXPECT_EQ(b.host.refreshCount(), before + 1);
}

} // namespace
