#include "controls/shape_button/render/caption_step.h"

#include "controls/shape_button/button_enums.h"
#include "controls/shape_button/render/caption_draws.h"
#include "controls/shape_button/render/caption_gradient.h"
#include "controls/shape_button/render/placement.h"

#include <optional>

namespace shape_button {

namespace {

void placeCaption(PaintContext& c) {
    PixelBox& box = c.members.CaptionBox;
    if (c.props.CaptionAlignment < AlignTop || c.props.CaptionAlignment > AlignBottom)
        return; // not measured, not moved: the last repaint's box stays
    const graphics::Size extent = c.surface.textExtent(c.props.Caption);
    box.width = extent.width;
    box.height = extent.height;
    const auto at =
        alignedPosition(c.props.CaptionAlignment, c.W, c.H, box.width, box.height, CaptionMargin);
    box.x = at->x;
    box.y = at->y;
}

void drawCaptionCopies(PaintContext& c) {
    const PixelBox& box = c.members.CaptionBox;
    const ButtonProperties& p = c.props;
    const CaptionDrawList list =
        c.enabled
            ? enabledCaptionDraws(
                  p.CaptionEffect, c.state,
                  {p.ForeColor, p.ForeColorHover, p.ForeColorPressed, p.EffectColor}, box.x, box.y)
            : disabledCaptionDraws(p.ButtonStyle, box.x, box.y);
    for (int i = 0; i < list.count; ++i) {
        const CaptionDraw& d = list.draws[static_cast<std::size_t>(i)];
        c.surface.setForeColor(d.colour);
        c.surface.textOut(d.x, d.y, p.Caption);
    }
}

// Only pixels of exactly the last caption colour change; the box is visited one pixel wider and
// taller, which covers a caption drawn one pixel right and down while pressed.
void recolourCaption(PaintContext& c) {
    const ButtonProperties& p = c.props;
    if (p.CaptionStyle != CaptionGradientHorizontal && p.CaptionStyle != CaptionGradientVertical)
        return;
    const ColourChannels F = c.split(p.ForeColor);
    const ColourChannels S = c.split(c.state == VisualState::Pressed    ? p.ForeColorPressed
                                     : c.state == VisualState::Hovering ? p.ForeColorHover
                                                                        : p.ForeColorPressed);
    const PixelBox& box = c.members.CaptionBox;
    const common::Colour drawn = c.surface.foreColor();
    // Per device pixel: the caption's strokes are finer than a pixel off scale 1.
    c.surface.transformPixels(
        {box.x, box.y, box.x + box.width + 1, box.y + box.height + 1},
        [&](common::Colour pixel, int px, int py) -> std::optional<common::Colour> {
            if (pixel != drawn)
                return std::nullopt;
            return captionGradientColour(p.CaptionStyle, F, S, px, py, c.W, c.H);
        });
}

} // namespace

void drawCaption(PaintContext& c) {
    placeCaption(c);
    drawCaptionCopies(c);
    recolourCaption(c);
}

} // namespace shape_button
