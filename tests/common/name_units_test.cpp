#include "common/name_units.h"

#include <gtest/gtest.h>

namespace {

struct UnitsCase {
    const char* what;
    std::string_view bytes;
    std::u16string_view units;
};

// Every name comes back byte for byte; valid text becomes its own characters.
TEST(NameUnits, MapValidTextToCharactersAndOtherBytesToTheirOwnUnits) {
    using namespace std::string_view_literals;
    const UnitsCase cases[] = {
        {"plain", "clip.mp4"sv, u"clip.mp4"sv},
        {"Chinese", "视频.mkv"sv, u"视频.mkv"sv},
        {"outside the BMP", "\xF0\x9F\x8E\xAC"sv, u"\U0001F3AC"sv},
        {"Latin-1 byte", "caf\xE9.mp4"sv, u"caf\xDCE9.mp4"sv},
        {"cut character", "a\xE4\xB8"sv, u"a\xDCE4\xDCB8"sv},
        {"encoded surrogate", "\xED\xA0\x80"sv, u"\xDCED\xDCA0\xDC80"sv},
        {"control bytes stay characters", "\x1b\n"sv, u"\x1b\n"sv},
        {"empty", ""sv, u""sv},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::nameUnits(c.bytes), c.units) << c.what;
        EXPECT_EQ(common::nameBytes(c.units), c.bytes) << c.what;
    }
}

// Cutting units off the end and adding an extension keeps the rest of the bytes.
TEST(NameUnits, ATextRuleOnTheUnitsKeepsTheSourceBytes) {
    std::u16string units = common::nameUnits("caf\xE9.mp4");
    units.resize(units.size() - 4);
    EXPECT_EQ(common::nameBytes(units + u".mp3"), "caf\xE9.mp3");
}

// Units no name gives (a lone surrogate of text origin) are not turned into stray bytes.
TEST(NameUnits, UnitsNoNameGivesBecomeReplacementCharacters) {
    EXPECT_EQ(common::nameBytes(u"a\xD83C"), "a\xEF\xBF\xBD");
    EXPECT_EQ(common::nameBytes(u"\xDC10"), "\xEF\xBF\xBD");
}

} // namespace
