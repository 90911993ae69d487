/*
 * Places and paints the Picture property and keeps its pixel rectangle in PictureRect between
 * repaints. The size comes from the picture's himetric extent converted to pixels, and the
 * position comes from PictureAlignment. The state then sets the offset and whether a grey pass
 * follows. The grey pass turns each visited pixel that is not BackColor into a grey whose three
 * channels all copy one byte of that pixel.
 */
#include "controls/shape_button/render/picture_step.h"

#include "common/rounding.h"
#include "common/vb_bool.h"
#include "controls/shape_button/render/placement.h"
#include "graphics/units.h"

#include <optional>

namespace shape_button {

namespace {

enum class GreyChannel { Red, Blue };

// Visits the picture's rectangle plus one column right and one row below. Pixels equal to the
// stored BackColor value stay (a system colour value never matches a pixel).
void greyPass(PaintContext& c, const PixelBox& box, GreyChannel channel) {
    c.surface.transformPixels({box.x, box.y, box.x + box.width + 1, box.y + box.height + 1},
                              [&](common::Colour pixel, int, int) -> std::optional<common::Colour> {
                                  if (pixel == c.props.BackColor)
                                      return std::nullopt;
                                  // Red reads the low byte and Blue reads the third byte. For a
                                  // pixel of 0x00336699, the Red pass gives grey level 0x99 and
                                  // the Blue pass gives 0x33.
                                  const int g =
                                      channel == GreyChannel::Red
                                          ? static_cast<int>(pixel & 0xFFu)
                                          : static_cast<int>((pixel & 0xFF0000u) / 65536u);
                                  return common::rgb(g, g, g);
                              });
}

int pixelsFromHimetric(double himetric) {
    return common::roundHalfEven(graphics::convertUnits(himetric, graphics::ScaleUnit::Himetric,
                                                        graphics::ScaleUnit::Pixels));
}

} // namespace

void drawPicture(PaintContext& c) {
    PixelBox& box = c.members.PictureRect;
    // Without a picture only the size is zeroed; x and y keep their last values.
    if (!c.props.Picture) {
        box.width = 0;
        box.height = 0;
        return;
    }
    const graphics::Picture& picture = *c.props.Picture;
    box.width = pixelsFromHimetric(picture.widthHimetric());
    box.height = pixelsFromHimetric(picture.heightHimetric());
    // The size is always updated, but an alignment that yields no position leaves x and y from the
    // previous repaint.
    if (const auto at = alignedPosition(c.props.PictureAlignment, c.W, c.H, box.width, box.height,
                                        PictureMargin)) {
        box.x = at->x;
        box.y = at->y;
    }

    // Disabled takes priority over pressed and hovering: the picture is drawn unshifted and greyed
    // from the Blue byte.
    if (!c.enabled) {
        c.surface.paintPicture(picture, box.x, box.y);
        greyPass(c, box, GreyChannel::Blue);
    } else if (c.state == VisualState::Pressed) {
        // Pressed shifts the picture one pixel right and down, like the caption, and applies no
        // grey pass.
        c.surface.paintPicture(picture, box.x + 1, box.y + 1);
    } else if (c.state == VisualState::Hovering) {
        c.surface.paintPicture(picture, box.x, box.y);
        // On hover, style 5 draws a second copy one pixel up and left, over the first.
        if (c.props.ButtonStyle == 5)
            c.surface.paintPicture(picture, box.x - 1, box.y - 1);
    } else {
        c.surface.paintPicture(picture, box.x, box.y);
        // Only the Normal state greys the picture for PictureGray, and only when that value is
        // exactly true.
        if (common::isExactlyTrue(c.props.PictureGray))
            greyPass(c, box, GreyChannel::Red);
    }
}

} // namespace shape_button
