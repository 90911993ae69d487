#pragma once

#include "common/utf8_sequence.h"

#include <string>
#include <string_view>

namespace common {

// A file name's bytes as UTF-16 units and back, without loss: valid UTF-8 becomes its
// characters, and each byte that is not part of one becomes the lone low surrogate
// U+DC80 + (byte - 0x80), which no valid UTF-8 yields. So rules written for texts (cut the
// last four characters, add an extension) work on any name, and the bytes come back as they were.
inline std::u16string nameUnits(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Utf8Sequence sequence = utf8SequenceAt(bytes, i);
        if (!sequence.valid) {
            // Bytes below 0x80 are always valid, so every invalid byte has its own surrogate.
            units += static_cast<char16_t>(0xDC00 + sequence.value);
        } else if (sequence.value >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((sequence.value - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((sequence.value - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(sequence.value);
        }
        i += sequence.length;
    }
    return units;
}

inline std::string nameBytes(std::u16string_view units) {
    std::string bytes;
    bytes.reserve(units.size());
    const auto put = [&bytes](char32_t value) {
        if (value < 0x80) {
            bytes += static_cast<char>(value);
        } else if (value < 0x800) {
            bytes += static_cast<char>(0xC0 | (value >> 6));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        } else if (value < 0x10000) {
            bytes += static_cast<char>(0xE0 | (value >> 12));
            bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (value >> 18));
            bytes += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        }
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            put(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            bytes += static_cast<char>(unit - 0xDC00);
        } else {
            // A lone surrogate that stands for no byte cannot come from nameUnits; U+FFFD marks it.
            put(high || (unit >= 0xDC00 && unit <= 0xDFFF) ? 0xFFFD : unit);
        }
    }
    return bytes;
}

} // namespace common
