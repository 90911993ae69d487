/*
 * Checks that shownName keeps well-formed UTF-8 as it is and writes each control character, and
 * each byte of malformed UTF-8, as an upper-case \xHH escape.
 */
#include "common/shown_name.h"

#include <gtest/gtest.h>

namespace {

struct ShownCase {
    const char* what;
    std::string_view bytes;
    std::string_view shown;
};

// A C1 control such as U+009B is escaped byte by byte although it is valid UTF-8, while a no-break
// space is kept. Overlong forms, surrogates, code points past U+10FFFF and cut sequences all count
// as malformed. A backslash is left as it is.
TEST(ShownName, KeepsValidTextAndEscapesControlsAndInvalidBytes) {
    using namespace std::string_view_literals;
    const ShownCase cases[] = {
        {"plain", "clip.mp4"sv, "clip.mp4"sv},
        {"Chinese and an emoji", "视频 \xF0\x9F\x8E\xAC.mkv"sv, "视频 \xF0\x9F\x8E\xAC.mkv"sv},
        {"Latin-1 byte", "caf\xE9.mp4"sv, "caf\\xE9.mp4"sv},
        {"escape sequence", "a\x1b[2Jb"sv, "a\\x1B[2Jb"sv},
        {"bell, line feed, carriage return, tab", "\a\n\r\t"sv, "\\x07\\x0A\\x0D\\x09"sv},
        {"NUL inside the view", "a\0b"sv, "a\\x00b"sv},
        {"delete", "x\x7Fy"sv, "x\\x7Fy"sv},
        {"C1 control CSI",
         "a\xC2\x9B"
         "31mb"sv,
         "a\\xC2\\x9B31mb"sv},
        {"no-break space is no control",
         "a\xC2\xA0"
         "b"sv,
         "a\xC2\xA0"
         "b"sv},
        {"overlong slash", "\xC0\xAF"sv, "\\xC0\\xAF"sv},
        {"surrogate", "\xED\xA0\x80"sv, "\\xED\\xA0\\x80"sv},
        {"past U+10FFFF", "\xF4\x90\x80\x80"sv, "\\xF4\\x90\\x80\\x80"sv},
        {"cut character at the end", "ab\xE4\xB8"sv, "ab\\xE4\\xB8"sv},
        {"lead byte then ASCII", "\xE4z"sv, "\\xE4z"sv},
        {"backslash stays", "a\\b"sv, "a\\b"sv},
        {"empty", ""sv, ""sv},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::shownName(c.bytes), c.shown) << c.what;
}

} // namespace
