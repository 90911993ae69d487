#pragma once

#include <cstddef>
#include <string_view>

namespace common {

// One step through bytes that should be UTF-8: either a whole character (its value and the
// number of bytes it took) or one byte that starts no valid character.
struct Utf8Sequence {
    bool valid = false;
    std::size_t length = 1; // 1 when not valid
    char32_t value = 0;     // the byte itself when not valid
};

// Reads the sequence at bytes[i]. Overlong forms, surrogates and values past U+10FFFF are
// not characters: their first byte counts as invalid and the walk goes on after it.
inline Utf8Sequence utf8SequenceAt(std::string_view bytes, std::size_t i) {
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
    valid = valid && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
    if (!valid)
        return {false, 1, lead};
    return {true, length, value};
}

} // namespace common
