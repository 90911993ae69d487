#pragma once

#include "graphics/font.h"
#include "graphics/geometry.h"

#include <string_view>
#include <vector>

namespace graphics {

// Qt's font engine behind the surface's text calls. Glyphs are drawn without antialiasing, so a
// pixel is either covered or not. Both calls need a QGuiApplication (std::logic_error without).
// Sizes and positions are in device pixels at `scale` device pixels per pixel: the font is drawn
// at its pixel size times the scale, and the Song face stands for its outline faces there
// (songFaces()); at scale 1 it is the face the font names.
class TextRenderer {
public:
    // The size of the text's cell: its advance width and the font's height (ascent + descent).
    static Size measure(const Font& font, std::u16string_view text, double scale = 1.0);
    // The covered pixels of the text drawn with its cell's top-left at (x, y).
    static std::vector<Point> glyphPixels(const Font& font, std::u16string_view text, int x, int y,
                                          double scale = 1.0);
};

} // namespace graphics
