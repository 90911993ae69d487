/*
 * Draws the marks laid over the finished button after the outline: the dotting of the focus
 * outline, the box around a style 4 caption, and the drop-down chevrons. Each step checks its own
 * conditions and returns early when they fail. The dotting relies on the outline routine having
 * left its focus pen as the surface's ForeColor.
 */
#include "controls/shape_button/render/marks.h"

#include "common/rounding.h"
#include "controls/shape_button/button_enums.h"
#include "controls/shape_button/render/placement.h"
#include "graphics/geometry.h"

#include <array>

namespace shape_button {

namespace {

using common::roundHalfEven;

constexpr common::Colour Black = 0x00000000;
constexpr common::Colour CaptionFocusColour = 0x00CC9999;

// Styles 4, 6 and 7 show focus their own way and draw no focus outline to dot.
bool showsFocusOutline(const PaintContext& c) {
    const std::int32_t style = c.props.ButtonStyle;
    return style != 4 && style != 6 && style != 7 && c.props.FocusRect != common::VbFalse &&
           c.flags.focused();
}

// Tests every second pixel, from (start, start) up to the rounded far edge minus start, and
// changes only pixels exactly equal to the pen. With W = 40, start 3 visits x = 3, 5, ..., 37 and
// start 2 visits x = 2, 4, ..., 38.
void dotFrom(PaintContext& c, int start) {
    const common::Colour pen = c.surface.foreColor();
    const int lastX = roundHalfEven(c.W - start);
    const int lastY = roundHalfEven(c.H - start);
    for (int x = start; x <= lastX; x += 2) {
        for (int y = start; y <= lastY; y += 2) {
            if (c.surface.pixel(x, y) == pen)
                c.surface.setPixel(x, y, Black);
        }
    }
}

} // namespace

void FocusDots(PaintContext& c) {
    if (!showsFocusOutline(c))
        return;
    dotFrom(c, 3);
    dotFrom(c, 2);
}

void drawCaptionFocusBox(PaintContext& c) {
    // The box needs a non-empty caption, style 4, FocusRect set and focus. It uses the CaptionBox
    // placed by this repaint, or the one kept from an earlier repaint.
    if (c.props.Caption.empty() || c.props.ButtonStyle != 4 ||
        c.props.FocusRect == common::VbFalse || !c.flags.focused())
        return;
    const PixelBox& box = c.members.CaptionBox;
    c.surface.setForeColor(CaptionFocusColour);
    // The rectangle runs from two pixels past the caption's right and bottom edges to three pixels
    // left and two above its origin, with square corners.
    c.surface.roundRect(box.x + box.width + 2, box.y + box.height + 2, box.x - 3, box.y - 2, 0, 0);
}

void drawDropDownMark(PaintContext& c) {
    if (c.props.DropDown == DropDownNone)
        return;
    const PixelPoint at = dropDownPosition(c.props.DropDown, c.W, c.H);
    const auto point = [&](int dx, int dy) { return graphics::Point{at.x + dx, at.y + dy}; };
    c.surface.setForeColor(Black);
    // Each chevron is a three-point V. The second line of each pair nests one pixel inside the
    // first, and the second pair sits four pixels lower, all offset from the DropDown position.
    const std::array<std::array<graphics::Point, 3>, 4> chevrons = {{
        {point(6, 5), point(9, 8), point(13, 4)},
        {point(7, 5), point(9, 7), point(12, 4)},
        {point(6, 9), point(9, 12), point(13, 8)},
        {point(7, 9), point(9, 11), point(12, 8)},
    }};
    for (const auto& chevron : chevrons)
        c.surface.polyline(chevron);
}

} // namespace shape_button
