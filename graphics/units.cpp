/*
 * Converts lengths between scale units by going through pixels.
 */
#include "graphics/units.h"

namespace graphics {
namespace {

double perPixel(ScaleUnit unit) {
    switch (unit) {
    case ScaleUnit::Twips:
        return 15.0;
    case ScaleUnit::Himetric:
        return 2540.0 / 96.0;
    case ScaleUnit::Pixels:
        break;
    }
    return 1.0;
}

} // namespace

// Divides down to pixels, then multiplies up: 30 twips to Himetric is 30 / 15 = 2 pixels, times
// 2540/96, about 52.92.
double convertUnits(double value, ScaleUnit from, ScaleUnit to) {
    return value / perPixel(from) * perPixel(to);
}

} // namespace graphics
