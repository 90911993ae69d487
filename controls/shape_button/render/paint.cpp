/*
 * Runs one full repaint of the button. It sets the host up for a persistent, pixel-scaled surface,
 * enforces the minimum and square sizes, and then paints in a fixed order: background, style fill,
 * picture, caption, outline, focus dots, caption focus box and drop-down mark. Later steps paint
 * over earlier ones and rely on what those left. The style step's border colours choose the
 * outline pen, the surface's BackColor becomes the mask colour, and the dotting matches the
 * outline's pen. The finished image then becomes the host's mask picture before the refresh.
 */
#include "controls/shape_button/render/paint.h"

#include "controls/shape_button/button_enums.h"
#include "controls/shape_button/paint_state.h"
#include "controls/shape_button/render/caption_step.h"
#include "controls/shape_button/render/fills.h"
#include "controls/shape_button/render/marks.h"
#include "controls/shape_button/render/paint_context.h"
#include "controls/shape_button/render/picture_step.h"

#include <memory>

namespace shape_button {

namespace {

constexpr double MinimumTwips = 375; // 25 pixels at 96 dots per inch

// A size change here delivers the host's resize, which repaints completely before we go on.
void enforceSize(host::ControlHost& host, std::int32_t buttonShape) {
    // Host sizes are in twips. Any shape other than a rectangle or rounded rectangle is then made
    // square by growing the shorter side to match the longer, so 600 x 450 twips becomes 600 x
    // 600.
    if (host.width() < MinimumTwips)
        host.setWidth(MinimumTwips);
    if (host.height() < MinimumTwips)
        host.setHeight(MinimumTwips);
    if (buttonShape != ShapeRectangle && buttonShape != ShapeRoundRect) {
        if (host.width() > host.height())
            host.setHeight(host.width());
        else
            host.setWidth(host.height());
    }
}

// Pressed takes priority over hovering.
VisualState stateOf(const ButtonFlags& flags) {
    if (flags.pressed())
        return VisualState::Pressed;
    if (flags.hovering())
        return VisualState::Hovering;
    return VisualState::Normal;
}

graphics::GradientPair gradientColours(const PaintContext& c) {
    const ButtonProperties& p = c.props;
    const common::Colour stateColor =
        c.state == VisualState::Hovering ? p.BackColorHover : p.BackColorPressed;
    graphics::GradientPair pair;
    const ColourChannels base = c.split(p.BackColor);
    const ColourChannels other = c.split(stateColor);
    pair.vertices[0].red = graphics::vertexChannel(base.red);
    pair.vertices[0].green = graphics::vertexChannel(base.green);
    pair.vertices[0].blue = graphics::vertexChannel(base.blue);
    pair.vertices[1].red = graphics::vertexChannel(other.red);
    pair.vertices[1].green = graphics::vertexChannel(other.green);
    pair.vertices[1].blue = graphics::vertexChannel(other.blue);
    pair.rect = graphics::GradientRect{1, 0};
    return pair;
}

common::Colour outlinePen(const ButtonProperties& p, VisualState state) {
    switch (state) {
    case VisualState::Pressed:
        return p.BorderColorPressed;
    case VisualState::Hovering:
        return p.BorderColorHover;
    default:
        return p.BorderColor;
    }
}

} // namespace

void paintButton(host::ControlHost& host, ButtonProperties& props, ButtonFlags& flags,
                 PaintMembers& members, outline::ShapeOutline& outline) {
    graphics::Surface& surface = host.surface();
    host.setAutoRedraw(true);
    host.setScaleMode(graphics::ScaleUnit::Pixels);
    surface.clear();

    enforceSize(host, props.ButtonShape);

    // This routine only ever turns the hand cursor on, while hovering without pressing or while
    // focused.
    if (props.HandPointer != common::VbFalse &&
        ((flags.hovering() && !flags.pressed()) || flags.focused()))
        host.showHandCursor();

    // A toggle button that is down is forced to pressed before the state is computed, so it paints
    // as Pressed. This code sets IsPressed but never clears it.
    if (props.ButtonType == ToggleButton && props.value != common::VbFalse)
        flags.IsPressed = common::VbTrue;

    // W and H are read after enforceSize, so they include any resize it made.
    PaintContext c{.host = host,
                   .surface = surface,
                   .props = props,
                   .flags = flags,
                   .members = members,
                   .W = host.scaleWidth(),
                   .H = host.scaleHeight(),
                   .enabled = host.enabled(),
                   .state = stateOf(flags)};
    // Vertex 0 takes BackColor. Vertex 1 takes BackColorHover when hovering, and BackColorPressed
    // in any other state, Normal included.
    graphics::GradientPair pair = gradientColours(c);

    fillBackground(c, pair);
    applyButtonStyle(c, pair);
    drawPicture(c);
    drawCaption(c);

    // The mask colour is the BackColor the surface holds after the fills and the picture, read
    // before the outline runs.
    host.setMaskColor(surface.backColor());
    // The pen has to be set before drawOutline, which draws with the current ForeColor; it uses
    // the border colours the style step left.
    surface.setForeColor(outlinePen(props, c.state));
    outline.drawOutline(PaintState{.surface = surface,
                                   .host = host,
                                   .W = c.W,
                                   .H = c.H,
                                   .ButtonShape = props.ButtonShape,
                                   .ButtonStyle = props.ButtonStyle,
                                   .ButtonStyleColors = props.ButtonStyleColors,
                                   .FocusRect = props.FocusRect != common::VbFalse,
                                   .IsPressed = flags.pressed(),
                                   .IsHovering = flags.hovering(),
                                   .HasFocus = flags.focused(),
                                   .Enabled = c.enabled,
                                   .BackColor = props.BackColor,
                                   .BackColorHover = props.BackColorHover,
                                   .BackColorPressed = props.BackColorPressed,
                                   .BorderColor = props.BorderColor,
                                   .BorderColorHover = props.BorderColorHover,
                                   .BorderColorPressed = props.BorderColorPressed});

    // These steps run after the outline, so the dotting finds the outline's pen and both marks sit
    // on top of the border.
    FocusDots(c);
    drawCaptionFocusBox(c);
    drawDropDownMark(c);

    // The mask comes from the surface's final image, after every step has drawn.
    host.setMaskPicture(std::make_shared<graphics::Picture>(surface.image()));
    host.refresh();
}

} // namespace shape_button
