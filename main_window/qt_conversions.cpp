/*
 * Turns the program's own colour, font and twip-based geometry values into the Qt types the
 * widgets take. Each function stands alone and keeps no state.
 */
#include "main_window/qt_conversions.h"

#include "common/twips.h"

namespace main_window {

QColor qtColour(common::Colour colour, const graphics::SystemPalette& palette) {
    // A system colour is first swapped for the palette's current value, so only a plain colour
    // reaches the red, green and blue split.
    const common::Colour resolved = palette.resolve(colour);
    return QColor(common::redOf(resolved), common::greenOf(resolved), common::blueOf(resolved));
}

QFont qtFont(const graphics::Font& font) {
    QFont result(QString::fromStdU16String(font.name));
    result.setPointSizeF(font.size);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikethrough);
    return result;
}

QRect pixelRect(double left, double top, double width, double height) {
    const auto pixels = common::wholePixelsFromTwips;
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

} // namespace main_window
