// Text from the tool made safe for one line of the window.
#include "engine/display_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One table row: the input text, the character bound passed to displayText and the expected
// result; name becomes the test instance's suffix.
struct DisplayCase {
    const char* name;
    std::string text;
    std::size_t maxCharacters;
    std::string expected;
};

// U+FFFD, the replacement character, which stands in the expected strings for each rejected byte
// or control character.
const std::string R = "\uFFFD";

// For example, in EachReplacementCountsOnce four stray bytes at bound 2 give two replacements and
// then the ellipsis, so the bound counts output characters and not input bytes;
// ExactlyTheBoundIsKept keeps three 3-byte characters at bound 3 with no ellipsis.
const DisplayCase Cases[] = {
    {"PlainTextKept", "cannot open output", 300, "cannot open output"},
    {"ChineseKept", "无法打开文件 ✓ 😀", 300, "无法打开文件 ✓ 😀"},
    {"ControlCharacters", std::string("a\x01\tb\x1b[0m\x7f") + "c", 300,
     "a" + R + R + "b" + R + "[0m" + R + "c"},
    {"NulInside", std::string("a\0b", 3), 300, "a" + R + "b"},
    {"C1Controls", "a\u0085b\u009bc", 300, "a" + R + "b" + R + "c"},
    {"StrayBytes", "\xff a \x80 b \xfe", 300, R + " a " + R + " b " + R},
    {"OverlongForm", "\xc0\xafx\xe0\x80\xaf", 300, R + R + "x" + R + R + R},
    {"Surrogate", "\xed\xa0\x80!", 300, R + R + R + "!"},
    {"PastTheLastCharacter", "\xf4\x90\x80\x80", 300, R + R + R + R},
    {"CutCharacterAtTheEnd", "ab\xe6\x96", 300, "ab" + R + R},
    {"ExactlyTheBoundIsKept", "一二三", 3, "一二三"},
    {"LongerIsCutWithAnEllipsis", "一二三四", 3, "一二三\u2026"},
    {"EachReplacementCountsOnce", "\xff\xff\xff\xff", 2, R + R + "\u2026"},
    {"Empty", "", 3, ""},
};

class Display : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(Display, IsCleanedAndBounded) {
    EXPECT_EQ(engine::displayText(GetParam().text, GetParam().maxCharacters), GetParam().expected);
}

// Each instance is named after its case, so a failure reports the case by name rather than by
// index.
INSTANTIATE_TEST_SUITE_P(Table, Display, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
