/*
 * Checks that ShapeButton's saved state survives the fake host's save and restore. setEveryKey
 * moves every key off its default through the writers. The host then saves a PropertyBag, and a
 * fresh RestoredButton reads that bag back. Other tests pin down the fixed key order, the change
 * reports, defaults being left out of the bag, key matching in any case, and a type mismatch that
 * stops the restore at the failing key.
 */
#include "button_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace shape_button;
using shape_button_test::EventLog;
using shape_button_test::NewButton;

// The members are initialised in declaration order, so host and log exist before button takes
// them.
struct RestoredButton {
    testsupport::FakeControlHost host;
    EventLog log;
    ShapeButton button{host, &log};

    // The button is attached before the restore, the same order every test here uses.
    explicit RestoredButton(const host::PropertyBag& bag) {
        host.attach(button);
        host.restore(bag);
    }
};

// Every key away from its default, set through the writers (style 0 keeps the borders).
void setEveryKey(NewButton& b, const graphics::PicturePtr& picture,
                 const graphics::PicturePtr& icon, const graphics::Font& font) {
    // Style is written before shape here, while the saved order puts ButtonShape first, so the
    // order test shows that saving does not follow the order of the writes.
    ShapeButton& s = b.button;
    s.setButtonStyle(0);
    s.setButtonShape(1);
    s.setButtonStyleColors(5);
    s.setButtonTheme(4);
    s.setButtonType(1);
    s.setCaptionAlignment(3);
    s.setCaptionEffect(2);
    s.setCaptionStyle(1);
    s.setDropDown(2);
    s.setPictureAlignment(1);
    // Each colour is distinct, so two colour keys swapped on save or restore would fail a
    // comparison below.
    s.setBackColor(0x00010203);
    s.setBackColorPressed(0x00040506);
    s.setBackColorHover(0x00070809);
    s.setBorderColor(0x000A0B0C);
    s.setBorderColorPressed(0x000D0E0F);
    s.setBorderColorHover(0x00101112);
    s.setForeColor(0x00131415);
    s.setForeColorPressed(0x00161718);
    s.setForeColorHover(0x00191A1B);
    s.setEffectColor(0x001C1D1E);
    s.setCaption(u"开始");
    s.setFocusRect(common::VbFalse);
    s.setValue(common::VbTrue);
    s.setHandPointer(common::VbTrue);
    s.setPicture(picture);
    s.setPictureGray(common::VbTrue);
    s.setEnabled(common::VbFalse);
    s.setFont(font);
    s.setMouseIcon(icon);
    s.setMousePointer(99);
}

// A font that differs from the container's.
graphics::Font songti() {
    graphics::Font font;
    font.name = u"宋体";
    font.size = 10.5;
    font.bold = true;
    return font;
}

TEST(ShapeButtonSavedState, RoundTripOfAllThirtyKeys) {
    NewButton b;
    // The picture and the icon differ in both size and colour, so restoring one into the other's
    // key is caught.
    auto picture = std::make_shared<const graphics::Picture>(16, 16, 0xFF0000FFu);
    auto icon = std::make_shared<const graphics::Picture>(32, 32, 0xFF00FF00u);
    const graphics::Font font = songti();
    setEveryKey(b, picture, icon, font);

    const host::PropertyBag bag = b.host.save();
    // Thirty entries means no key was left out, since every value set here differs from its
    // default.
    EXPECT_EQ(bag.entries().size(), 30u);
    RestoredButton r(bag);
    const ShapeButton& s = r.button;
    EXPECT_EQ(s.ButtonShape(), 1);
    EXPECT_EQ(s.ButtonStyle(), 0);
    EXPECT_EQ(s.ButtonStyleColors(), 5);
    EXPECT_EQ(s.ButtonTheme(), 4);
    EXPECT_EQ(s.ButtonType(), 1);
    EXPECT_EQ(s.CaptionAlignment(), 3);
    EXPECT_EQ(s.CaptionEffect(), 2);
    EXPECT_EQ(s.CaptionStyle(), 1);
    EXPECT_EQ(s.DropDown(), 2);
    EXPECT_EQ(s.PictureAlignment(), 1);
    EXPECT_EQ(s.BackColor(), 0x00010203u);
    EXPECT_EQ(s.BackColorPressed(), 0x00040506u);
    EXPECT_EQ(s.BackColorHover(), 0x00070809u);
    EXPECT_EQ(s.BorderColor(), 0x000A0B0Cu);
    EXPECT_EQ(s.BorderColorPressed(), 0x000D0E0Fu);
    EXPECT_EQ(s.BorderColorHover(), 0x00101112u);
    EXPECT_EQ(s.ForeColor(), 0x00131415u);
    EXPECT_EQ(s.ForeColorPressed(), 0x00161718u);
    EXPECT_EQ(s.ForeColorHover(), 0x00191A1Bu);
    EXPECT_EQ(s.EffectColor(), 0x001C1D1Eu);
    EXPECT_EQ(s.Caption(), u"开始");
    EXPECT_EQ(s.FocusRect(), common::VbFalse);
    EXPECT_EQ(s.value(), common::VbTrue);
    EXPECT_EQ(s.HandPointer(), common::VbTrue);
    // ASSERT stops the test before dereferencing a null picture.
    ASSERT_TRUE(s.Picture());
    // Compares the pictures' contents, so the restored picture need not be the same object as the
    // one set.
    EXPECT_EQ(*s.Picture(), *picture);
    EXPECT_EQ(s.PictureGray(), common::VbTrue);
    EXPECT_EQ(s.Enabled(), common::VbFalse);
    EXPECT_EQ(s.Font(), font);
    ASSERT_TRUE(s.MouseIcon());
    EXPECT_EQ(*s.MouseIcon(), *icon);
    EXPECT_EQ(s.MousePointer(), 99);
}

TEST(ShapeButtonSavedState, WritesTheThirtyKeysInTheirOrder) {
    NewButton b;
    setEveryKey(b, std::make_shared<const graphics::Picture>(16, 16, 0xFF0000FFu),
                std::make_shared<const graphics::Picture>(32, 32, 0xFF00FF00u), songti());

    const host::PropertyBag bag = b.host.save();
    std::vector<std::string> written;
    for (const auto& [key, value] : bag.entries())
        written.push_back(key);
    const std::vector<std::string> order{"ButtonShape",
                                         "ButtonStyle",
                                         "ButtonStyleColors",
                                         "ButtonTheme",
                                         "ButtonType",
                                         "CaptionAlignment",
                                         "CaptionEffect",
                                         "CaptionStyle",
                                         "DropDown",
                                         "PictureAlignment",
                                         "BackColor",
                                         "BackColorPressed",
                                         "BackColorHover",
                                         "BorderColor",
                                         "BorderColorPressed",
                                         "BorderColorHover",
                                         "ForeColor",
                                         "ForeColorPressed",
                                         "ForeColorHover",
                                         "EffectColor",
                                         "Caption",
                                         "FocusRect",
                                         "Value",
                                         "HandPointer",
                                         "Picture",
                                         "PictureGray",
                                         "Enabled",
                                         "Font",
                                         "MouseIcon",
                                         "MousePointer"};
    EXPECT_EQ(written, order);

    // setEveryKey used each writer once: each reports under its saved key.
    std::vector<std::string> reported = b.host.changeReports();
    // changeReports is in call order, which differs from the saved order (ButtonStyle is reported
    // before ButtonShape). Sorting both compares them as collections, and a writer that reported
    // twice still shows up as an extra element.
    std::vector<std::string> keys = order;
    std::sort(reported.begin(), reported.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(reported, keys);
}

// Restoring an empty bag must yield the defaults. Saving again must then leave out every key whose
// value still equals its default.
TEST(ShapeButtonSavedState, DefaultsAreLeftOutAndReadBack) {
    testsupport::FakeControlHost host;
    ShapeButton button(host);
    host.attach(button);
    host.restore(host::PropertyBag{});
    EXPECT_EQ(button.Caption(), u"ShapeButton");
    EXPECT_EQ(button.ButtonStyle(), 1);
    EXPECT_EQ(button.FocusRect(), common::VbTrue);
    EXPECT_EQ(button.ForeColorPressed(), 0x000000FFu);
    // The default font is the host's ambient font, not a fixed face, and it is then left out of
    // the save.
    EXPECT_EQ(button.Font(), host.ambientFont());
    // Painting has set style 1's borders, which differ from the saved default 0.
    const host::PropertyBag bag = host.save();
    EXPECT_EQ(bag.find("Caption"), nullptr);
    EXPECT_EQ(bag.find("ButtonStyle"), nullptr);
    EXPECT_EQ(bag.find("Font"), nullptr);
    EXPECT_NE(bag.find("BorderColor"), nullptr);
}

// The display name Command1 makes the caption differ from the default, so Caption is saved at
// first.
TEST(ShapeButtonSavedState, CaptionShapeButtonIsNotSavedButDisplayNameIs) {
    NewButton b(u"Command1");
    EXPECT_NE(b.host.save().find("Caption"), nullptr);
    // Setting the caption to the default text drops Caption from the bag, and the restore still
    // produces that text because it is the default.
    b.button.setCaption(u"ShapeButton");
    const host::PropertyBag bag = b.host.save();
    EXPECT_EQ(bag.find("Caption"), nullptr);
    RestoredButton r(bag);
    EXPECT_EQ(r.button.Caption(), u"ShapeButton");
}

// Key names in the bag are lower or upper case and still match. Style 7 does not pull in the
// style's preset colours: the back colours stay at their defaults.
TEST(ShapeButtonSavedState, RestoringIgnoresPresetsAndMatchesKeysInAnyCase) {
    host::PropertyBag bag;
    bag.set("buttonstyle", std::int32_t{7});
    bag.set("CAPTIONALIGNMENT", std::int32_t{1});
    RestoredButton r(bag);
    EXPECT_EQ(r.button.ButtonStyle(), 7);
    EXPECT_EQ(r.button.CaptionAlignment(), 1);
    EXPECT_EQ(r.button.BackColor(), 0x8000000Fu);
    EXPECT_EQ(r.button.BackColorHover(), 0x8000000Fu);
    EXPECT_EQ(r.button.BackColorPressed(), 0x8000000Fu);
    // Only Font and MouseIcon are reported during the restore. The restored ButtonStyle and
    // CaptionAlignment raise no change report.
    EXPECT_EQ(r.host.changeReports(), (std::vector<std::string>{"Font", "MouseIcon"}));
}

// The bag holds ButtonShape, BackColor, a string under BackColorPressed, and then BackColorHover,
// in that order.
TEST(ShapeButtonSavedState, AFailingKeyStopsReadingThere) {
    host::PropertyBag bag;
    bag.set("ButtonShape", std::int32_t{1});
    bag.set("BackColor", std::int32_t{0x00112233});
    bag.set("BackColorPressed", std::u16string(u"not a colour"));
    bag.set("BackColorHover", std::int32_t{0x00445566});
    testsupport::FakeControlHost host;
    ShapeButton button(host);
    host.attach(button);
    // FAIL marks the test failed if restore returns normally instead of throwing.
    try {
        host.restore(bag);
        FAIL() << "expected a type mismatch";
    } catch (const host::PropertyError& e) {
        EXPECT_EQ(e.kind(), host::PropertyError::Kind::TypeMismatch);
    }
    // The two keys read before the mismatch keep their restored values.
    EXPECT_EQ(button.ButtonShape(), 1);
    EXPECT_EQ(button.BackColor(), 0x00112233u);
    // The value is 0, not the 0x8000000F that a restore without the key gives, so even the default
    // is not filled in after the failure.
    EXPECT_EQ(button.BackColorHover(), 0u) << "keys after the failing one are not read";
}

} // namespace
