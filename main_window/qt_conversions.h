#pragma once

#include "common/colour.h"
#include "graphics/font.h"
#include "graphics/system_palette.h"

#include <QColor>
#include <QFont>
#include <QRect>

namespace main_window {

// A 0x00BBGGRR value (system colours through the palette) as Qt's colour.
QColor qtColour(common::Colour colour, const graphics::SystemPalette& palette);
QFont qtFont(const graphics::Font& font);
// A place in twips as whole pixels (15 twips to a pixel, halves to even).
QRect pixelRect(double left, double top, double width, double height);

} // namespace main_window
