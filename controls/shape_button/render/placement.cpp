/*
 * Computes the top-left pixel position of an aligned item and of the drop-down mark on a button
 * surface, rounding each coordinate from doubles to integers.
 */
#include "controls/shape_button/render/placement.h"

#include "common/rounding.h"
#include "controls/shape_button/button_enums.h"

namespace shape_button {

using common::roundHalfEven;

std::optional<PixelPoint> alignedPosition(std::int32_t alignment, double W, double H, double w,
                                          double h, double margin) {
    constexpr double inset = 5; // right and bottom keep 5 pixels for pictures and captions alike
    switch (alignment) {
    case AlignTop:
        return PixelPoint{roundHalfEven((W - w) / 2), roundHalfEven((H - h) / H + margin)};
    case AlignLeft:
        return PixelPoint{roundHalfEven((W - w) / W + margin), roundHalfEven((H - h) / 2)};
    case AlignCenter:
        return PixelPoint{roundHalfEven((W - w) / 2), roundHalfEven((H - h) / 2)};
    case AlignRight:
        // The right alignment measures the inset from the far edge. For example, W 100 and w 20
        // give x 75, and centring h 10 in H 30 gives y 10.
        return PixelPoint{roundHalfEven(W - w - inset), roundHalfEven((H - h) / 2)};
    case AlignBottom:
        return PixelPoint{roundHalfEven((W - w) / 2), roundHalfEven(H - h - inset)};
    default:
        return std::nullopt;
    }
}

PixelPoint dropDownPosition(std::int32_t dropDown, double W, double H) {
    switch (dropDown) {
    case DropDownNone:
        return {};
    case DropDownLeft:
        return {2, roundHalfEven(H / 2 - 8)};
    case DropDownRight:
        // The mark sits 21 pixels in from the right edge, and on either side 8 pixels above the
        // vertical middle. For example, W 100 and H 30 give (79, 7).
        return {roundHalfEven(W - 21), roundHalfEven(H / 2 - 8)};
    default:
        return {};
    }
}

} // namespace shape_button
