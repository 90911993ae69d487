/*
 * Converts UTF-16 text to and from the ANSI code page one character at a time, through two iconv
 * descriptors opened on first use. toAnsi copies ASCII units directly and sends every other
 * character, a surrogate pair taken together, to iconv as little-endian bytes; it writes '?' for
 * any character it cannot convert. fromAnsiPrefix does the reverse on a byte prefix, reading bytes
 * 0x81 to 0xFE as the lead bytes of two-byte characters. ansiVisibleText chains the two to show
 * what a call limited to that many bytes displays.
 */
#include "graphics/ansi_text.h"

#include <algorithm>
#include <iconv.h>
#include <stdexcept>

namespace graphics {
namespace {

// One iconv conversion descriptor, opened on first use and kept for the program's life.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        // iconv_open reports an unsupported pair as (iconv_t)-1; the exception comes from the
        // first call that needs this converter.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one whole unit (a character); false if it has no form in the target.
    bool convert(const char* in, std::size_t inBytes, std::string& out) {
        // Resets the shift state so that a failed character leaves nothing behind for the next
        // one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* inPtr = const_cast<char*>(in);
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        if (iconv(m_cd, &inPtr, &inBytes, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return false;
        // Writes any closing shift sequence the target encoding needs.
        if (iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return false;
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        return true;
    }

private:
    iconv_t m_cd;
};

Converter& toAnsiConverter() {
    // A function-local static is built once, on first use, and C++ makes that first construction
    // thread-safe.
    static Converter converter(AnsiCodePage, "UTF-16LE");
    return converter;
}

Converter& fromAnsiConverter() {
    static Converter converter("UTF-16LE", AnsiCodePage);
    return converter;
}

bool isLeadByte(unsigned char byte) {
    // Other high bytes are read as one-byte characters.
    return byte >= 0x81 && byte <= 0xFE;
}

} // namespace

std::string toAnsi(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
            continue;
        }
        std::size_t units = 1;
        // A high surrogate followed by a low one is one character; a lone surrogate goes alone and
        // becomes '?' if iconv refuses it.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            units = 2;
        char bytes[4];
        for (std::size_t k = 0; k < units; ++k) {
            // Each unit is written low byte first to match "UTF-16LE".
            bytes[2 * k] = static_cast<char>(text[i + k] & 0xFF);
            bytes[2 * k + 1] = static_cast<char>(text[i + k] >> 8);
        }
        if (!toAnsiConverter().convert(bytes, 2 * units, out))
            out.push_back('?');
        // Skips the low surrogate that the pair used.
        i += units - 1;
    }
    return out;
}

std::u16string fromAnsiPrefix(std::string_view ansi, int count) {
    // A negative count takes nothing. With count 2 over "a" followed by a two-byte character, the
    // loop keeps 'a', then stops because the character would need byte 2.
    const std::size_t limit =
        count < 0 ? 0 : std::min(ansi.size(), static_cast<std::size_t>(count));
    std::u16string out;
    std::size_t i = 0;
    while (i < limit) {
        const auto byte = static_cast<unsigned char>(ansi[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char16_t>(byte));
            ++i;
            continue;
        }
        const std::size_t length = isLeadByte(byte) ? 2 : 1;
        if (i + length > limit)
            break; // a double-byte character cut in half is dropped
        std::string utf16;
        if (fromAnsiConverter().convert(ansi.data() + i, length, utf16)) {
            // Rebuilds each UTF-16 unit from its little-endian byte pair.
            for (std::size_t k = 0; k + 1 < utf16.size(); k += 2)
                out.push_back(
                    static_cast<char16_t>(static_cast<unsigned char>(utf16[k]) |
                                          (static_cast<unsigned char>(utf16[k + 1]) << 8)));
        } else {
            out.push_back(u'?');
        }
        i += length;
    }
    return out;
}

std::u16string ansiVisibleText(std::u16string_view text) {
    // The UTF-16 length is used as a byte count: "开始" is 2 units but 4 bytes in GBK, so only its
    // first 2 bytes, "开", stay visible.
    return fromAnsiPrefix(toAnsi(text), static_cast<int>(text.size()));
}

} // namespace graphics
