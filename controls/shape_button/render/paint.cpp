#include "controls/shape_button/core/button_enums.h"
#include "controls/shape_button/core/shape_button.h"
#include "controls/shape_button/paint_state.h"
#include "controls/shape_button/render/caption_step.h"
#include "controls/shape_button/render/fills.h"
#include "controls/shape_button/render/marks.h"
#include "controls/shape_button/render/paint_context.h"
#include "controls/shape_button/render/picture_step.h"

#include <memory>

// The one paint routine: every step, every time, in this order.

namespace shape_button {

namespace {

constexpr double MinimumTwips = 375; // 25 pixels at 96 dots per inch

// A size change here delivers the host's resize, which repaints completely before we go on.
void enforceSize(host::ControlHost& host, std::int32_t buttonShape) {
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

void ShapeButton::Paint() {
    graphics::Surface& surface = m_host.surface();
    m_host.setAutoRedraw(true);
    m_host.setScaleMode(graphics::ScaleUnit::Pixels);
    surface.clear();

    enforceSize(m_host, m_props.ButtonShape);

    if (m_props.HandPointer != common::VbFalse &&
        ((m_flags.hovering() && !m_flags.pressed()) || m_flags.focused()))
        m_host.showHandCursor();

    if (m_props.ButtonType == ToggleButton && m_props.value != common::VbFalse)
        m_flags.IsPressed = common::VbTrue;

    PaintContext c{m_host,
                   surface,
                   m_props,
                   m_flags,
                   m_paint,
                   m_host.scaleWidth(),
                   m_host.scaleHeight(),
                   m_host.enabled(),
                   stateOf(m_flags)};
    graphics::GradientPair pair = gradientColours(c);

    fillBackground(c, pair);
    applyButtonStyle(c, pair);
    drawPicture(c);
    drawCaption(c);

    m_host.setMaskColor(surface.backColor());
    surface.setForeColor(outlinePen(m_props, c.state));
    m_outline.drawOutline(
        PaintState{surface, m_host, c.W, c.H, m_props.ButtonShape, m_props.ButtonStyle,
                   m_props.ButtonStyleColors, m_props.FocusRect != common::VbFalse,
                   m_flags.pressed(), m_flags.hovering(), m_flags.focused(), c.enabled,
                   m_props.BackColor, m_props.BackColorHover, m_props.BackColorPressed,
                   m_props.BorderColor, m_props.BorderColorHover, m_props.BorderColorPressed});

    FocusDots(c);
    drawCaptionFocusBox(c);
    drawDropDownMark(c);

    m_host.setMaskPicture(std::make_shared<graphics::Picture>(surface.image()));
    m_host.refresh();
}

} // namespace shape_button
