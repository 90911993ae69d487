#pragma once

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
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            minimum = 0x10000;
        }
        bool valid = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[i + k]);
            valid = (byte & 0xC0) == 0x80;
            value = (value << 6) | (byte & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        valid =
            valid && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        if (!valid) {
            escape(lead);
            ++i;
            continue;
        }
        const bool control = value < 0x20 || (value >= 0x7F && value <= 0x9F);
        for (std::size_t k = 0; k < length; ++k) {
            if (control)
                escape(static_cast<unsigned char>(bytes[i + k]));
            else
                shown += bytes[i + k];
        }
        i += length;
    }
    return shown;
}

} // namespace common
