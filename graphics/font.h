#pragma once

#include <string>

namespace graphics {

// A font as the controls and their saved state know it. Size is in points (1/72 inch); at
// 96 dots per inch the glyph cell is round(size * 96 / 72) pixels high.
struct Font {
    std::u16string name = u"宋体";
    double size = 9.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    friend bool operator==(const Font&, const Font&) = default;
};

} // namespace graphics
