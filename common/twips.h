#pragma once

#include "common/rounding.h"

namespace common {

// 1440 twips to the inch; at 96 dots per inch 15 twips are one pixel.
inline constexpr int TwipsPerPixel = 15;

inline constexpr double pixelsFromTwips(double twips) {
    return twips / TwipsPerPixel;
}
inline constexpr double twipsFromPixels(double pixels) {
    return pixels * TwipsPerPixel;
}
// A length in twips as whole pixels, halves to even.
inline int wholePixelsFromTwips(double twips) {
    return roundHalfEven(pixelsFromTwips(twips));
}

} // namespace common
