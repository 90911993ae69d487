#pragma once

// Names and other text on the tool's lines: one line of valid UTF-8 whatever the bytes, and a
// file name that reads back exactly.

#include "common/utf8_sequence.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace common::tool_protocol {

// The text as one line: line breaks, other control characters (C0, DEL, C1) and each byte
// that is not part of valid UTF-8 are written \n, \r or \xhh.
inline std::string oneLine(std::string_view text) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A file name is bytes: one that is not UTF-8 still makes a line of valid UTF-8.
        const Utf8Sequence sequence = utf8SequenceAt(text, i);
        const bool control =
            sequence.value < 0x20 || (sequence.value >= 0x7F && sequence.value <= 0x9F);
        if (text[i] == '\n') {
            line += "\\n";
        } else if (text[i] == '\r') {
            line += "\\r";
        } else if (!sequence.valid || control) {
            for (std::size_t k = 0; k < sequence.length; ++k) {
                const auto byte = static_cast<unsigned char>(text[i + k]);
                line += "\\x";
                line += Digits[byte >> 4];
                line += Digits[byte & 0xF];
            }
        } else {
            line += text.substr(i, sequence.length);
        }
        i += sequence.length;
    }
    return line;
}

// A file name in double quotes; its quotes and backslashes take a backslash as well, so that
// readQuotedName gives back exactly the bytes of the name.
inline std::string quotedName(std::string_view name) {
    std::string text = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return oneLine(text + "\"");
}

namespace detail {

constexpr int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr bool skip(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected))
        return false;
    text.remove_prefix(expected.size());
    return true;
}

} // namespace detail

// Reads a name quotedName wrote at the start of text, quotes included; the rest of the line
// stays in text. Nothing when the name is not written that way.
inline std::optional<std::string> readQuotedName(std::string_view& text) {
    if (!detail::skip(text, "\""))
        return std::nullopt;
    std::string name;
    while (!text.empty()) {
        const char c = text.front();
        text.remove_prefix(1);
        if (c == '"')
            return name;
        if (c != '\\') {
            name += c;
            continue;
        }
        if (text.empty())
            return std::nullopt;
        const char escaped = text.front();
        text.remove_prefix(1);
        if (escaped == 'n') {
            name += '\n';
        } else if (escaped == 'r') {
            name += '\r';
        } else if (escaped == '"' || escaped == '\\') {
            name += escaped;
        } else if (escaped == 'x' && text.size() >= 2 && detail::hexValue(text[0]) >= 0 &&
                   detail::hexValue(text[1]) >= 0) {
            name += static_cast<char>(detail::hexValue(text[0]) * 16 + detail::hexValue(text[1]));
            text.remove_prefix(2);
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace common::tool_protocol
