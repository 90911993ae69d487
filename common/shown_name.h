#pragma once

#include "common/utf8_sequence.h"

#include <string>
#include <string_view>

namespace common {

// A file name as a terminal or a window may show it: valid UTF-8 is kept as it is; control
// characters (C0, DEL, C1) and bytes that are not part of valid UTF-8 are written as \xNN, one
// escape per byte, so a name can neither move a cursor nor hide what it is ("caf\xE9.mp4").
// The name itself stays bytes everywhere else; only what is shown passes through here.
inline std::string shownName(std::string_view bytes) {
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(bytes.size());
    const auto escape = [&shown, &Hex](unsigned char byte) {
        shown += "\\x";
        shown += Hex[byte >> 4];
        shown += Hex[byte & 0x0F];
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Utf8Sequence sequence = utf8SequenceAt(bytes, i);
        const bool control =
            sequence.value < 0x20 || (sequence.value >= 0x7F && sequence.value <= 0x9F);
        for (std::size_t k = 0; k < sequence.length; ++k) {
            if (!sequence.valid || control)
                escape(static_cast<unsigned char>(bytes[i + k]));
            else
                shown += bytes[i + k];
        }
        i += sequence.length;
    }
    return shown;
}

} // namespace common
