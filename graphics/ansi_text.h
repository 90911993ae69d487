#pragma once

#include <string>
#include <string_view>

namespace graphics {

// The system's ANSI code page: code page 936 (GBK). Byte-string platform calls take text in it.
inline constexpr const char* AnsiCodePage = "CP936";

// `text` converted to the ANSI code page; a character outside the code page becomes "?".
std::string toAnsi(std::u16string_view text);

// The first `count` bytes of `ansi` as text again. A double-byte character cut in half by the
// count is dropped; a count beyond the end takes the whole text.
std::u16string fromAnsiPrefix(std::string_view ansi, int count);

// What a byte-string text call with the UTF-16 length as its count shows of `text`: its first
// text.size() bytes in the ANSI code page ("   开始解码    " shows as "   开始解码").
std::u16string ansiVisibleText(std::u16string_view text);

} // namespace graphics
