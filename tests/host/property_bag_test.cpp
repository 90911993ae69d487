/*
 * Checks PropertyBag's reads and writes. A missing key yields the default passed in, and a write
 * equal to its default stores nothing and drops an earlier entry. Keys match in any case, and
 * stored values convert between kinds. A value that can't convert throws a PropertyError that
 * names its key, and pictures compare by object.
 */
#include "host/property_bag.h"

#include <gtest/gtest.h>

namespace {

using common::VbFalse;
using common::VbTrue;
using host::PropertyBag;
using host::PropertyError;

TEST(PropertyBag, MissingKeysReadAsTheirDefaults) {
    const PropertyBag bag;
    EXPECT_EQ(bag.readLong("ButtonStyle", 1), 1);
    EXPECT_EQ(bag.readBool("FocusRect", VbTrue), VbTrue);
    EXPECT_EQ(bag.readString("Caption", u"ShapeButton"), u"ShapeButton");
    EXPECT_EQ(bag.readColour("BackColor", 0x8000000Fu), 0x8000000Fu);
    EXPECT_EQ(bag.readInteger("MousePointer", 0), 0);
    EXPECT_EQ(bag.readPicture("Picture", nullptr), nullptr);
    EXPECT_EQ(bag.readFont("Font", graphics::Font{u"Tahoma", 8}).name, u"Tahoma");
}

TEST(PropertyBag, ValuesEqualToTheirDefaultAreNotStored) {
    PropertyBag bag;
    bag.writeLong("ButtonStyle", 7, 1);
    bag.writeLong("ButtonShape", 0, 0);
    bag.writeString("Caption", u"ShapeButton", u"ShapeButton");
    // Stored, because the empty string differs from the default x. Entries keep the order in which
    // they were written.
    bag.writeString("Value", u"", u"x");
    bag.writeBool("FocusRect", VbTrue, VbTrue);
    bag.writeColour("BackColor", 0x8000000Fu, 0x8000000Fu);
    bag.writeFont("Font", graphics::Font{u"Tahoma", 8}, graphics::Font{u"Tahoma", 8});
    ASSERT_EQ(bag.entries().size(), 2u);
    EXPECT_EQ(bag.entries()[0].first, "ButtonStyle");
    EXPECT_EQ(bag.entries()[1].first, "Value");
    // Writing the default again drops an entry that was stored before.
    bag.writeLong("buttonstyle", 1, 1);
    EXPECT_EQ(bag.find("ButtonStyle"), nullptr);
}

TEST(PropertyBag, KeysMatchWithoutRegardToCase) {
    PropertyBag bag;
    bag.set("buttonstyle", std::int32_t{7});
    bag.set("BACKCOLOR", std::int32_t{0x00D8D8D8});
    EXPECT_EQ(bag.readLong("ButtonStyle", 1), 7);
    EXPECT_EQ(bag.readColour("BackColor", 0), 0x00D8D8D8u);
    // A write with the key in another case replaces the existing entry rather than adding one, so
    // the count stays 2.
    bag.writeLong("BUTTONSTYLE", 3, 1);
    EXPECT_EQ(bag.entries().size(), 2u);
    EXPECT_EQ(bag.readLong("buttonStyle", 1), 3);
}

TEST(PropertyBag, KindsConvertAsThePlatformDoes) {
    PropertyBag bag;
    bag.set("a", std::u16string(u" 42 "));
    bag.set("b", std::u16string(u"&H8000000F&"));
    bag.set("c", std::u16string(u"0x00F7DBA5"));
    bag.set("d", common::VbBool{VbTrue});
    bag.set("e", std::int32_t{5});
    bag.set("f", std::u16string(u"True"));
    // The string is trimmed before it is read as a number. A true boolean reads as the long -1 and
    // a nonzero long reads as true, and both come back as text.
    EXPECT_EQ(bag.readLong("a", 0), 42);
    EXPECT_EQ(bag.readColour("b", 0), 0x8000000Fu);
    EXPECT_EQ(bag.readColour("c", 0), 0x00F7DBA5u);
    EXPECT_EQ(bag.readLong("d", 0), -1);
    EXPECT_EQ(bag.readBool("e", VbFalse), VbTrue);
    EXPECT_EQ(bag.readBool("f", VbFalse), VbTrue);
    EXPECT_EQ(bag.readString("e", u""), u"5");
    EXPECT_EQ(bag.readString("d", u""), u"True");
}

struct MismatchCase {
    const char* key;
    host::PropertyValue stored;
    PropertyError::Kind kind;
};

TEST(PropertyBag, WrongKindFailsAtThatKey) {
    // Each case stores a value its reader can't take: a word as a colour, a font as a string, a
    // number as a picture, a string as a font, or 40000, which is above what readInteger accepts.
    const MismatchCase cases[] = {
        {"BackColor", std::u16string(u"blue"), PropertyError::Kind::TypeMismatch},
        {"Caption", graphics::Font{}, PropertyError::Kind::TypeMismatch},
        {"Picture", std::int32_t{3}, PropertyError::Kind::TypeMismatch},
        {"Font", std::u16string(u"Tahoma"), PropertyError::Kind::TypeMismatch},
        {"MousePointer", std::int32_t{40000}, PropertyError::Kind::Overflow},
    };
    // Each case gets a fresh bag, and the key picks the reader. Getting past the read to
    // ADD_FAILURE means nothing was thrown.
    for (const auto& c : cases) {
        PropertyBag bag;
        bag.set(c.key, c.stored);
        try {
            const std::string key = c.key;
            if (key == "BackColor")
                bag.readColour(key, 0);
            else if (key == "Caption")
                bag.readString(key, u"");
            else if (key == "Picture")
                bag.readPicture(key, nullptr);
            else if (key == "Font")
                bag.readFont(key, {});
            else
                bag.readInteger(key, 0);
            ADD_FAILURE() << c.key << " read without error";
        } catch (const PropertyError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.key;
            EXPECT_EQ(e.key(), c.key);
            // The error number is 13 for a type mismatch and 6 for an overflow.
            EXPECT_EQ(e.number(), c.kind == PropertyError::Kind::TypeMismatch ? 13 : 6);
        }
    }
}

TEST(PropertyBag, PicturesAreComparedByObject) {
    auto picture = std::make_shared<const graphics::Picture>(2, 2);
    PropertyBag bag;
    // A null picture equals the null default, so MouseIcon is not stored. Picture is stored, and
    // reading it back gives the same shared object.
    bag.writePicture("Picture", picture, nullptr);
    bag.writePicture("MouseIcon", nullptr, nullptr);
    EXPECT_EQ(bag.readPicture("picture", nullptr), picture);
    EXPECT_EQ(bag.find("MouseIcon"), nullptr);
}

} // namespace
