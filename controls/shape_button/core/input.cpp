#include "controls/shape_button/core/shape_button.h"

// Mouse, keyboard and focus: each handler changes the flags, repaints where the look changes
// and then raises its event with the very arguments the host handed in.

namespace shape_button {

void ShapeButton::mouseMove(std::int16_t& button, std::int16_t& shiftState, float& x, float& y) {
    // The hover test asks for the pointer itself; the notification's X and Y are not used.
    const graphics::Point pointer = m_host.cursorPosition();
    if (!m_host.ambientUserMode())
        return;
    const double w = m_host.scaleWidth();
    const double h = m_host.scaleHeight();
    const bool inside = pointer.x >= 0 && pointer.x <= w && pointer.y >= 0 && pointer.y <= h;
    // Holding the capture lets the move that takes the pointer out be seen.
    if (inside)
        m_host.setCapture();
    else
        m_host.releaseCapture();
    if (m_flags.IsHovering.value_or(false) != inside) {
        m_flags.IsHovering = inside;
        m_flags.IsPressed = common::VbFalse;
        Paint();
    }
    if (m_events)
        m_events->MouseMove(button, shiftState, x, y);
}

void ShapeButton::mouseDown(std::int16_t& button, std::int16_t& shiftState, float& x, float& y) {
    m_flags.IsPressed = common::VbTrue;
    Paint();
    if (m_events)
        m_events->MouseDown(button, shiftState, x, y);
}

void ShapeButton::mouseUp(std::int16_t& button, std::int16_t& shiftState, float& x, float& y) {
    // Keep tracking the hover state after the release.
    if (m_host.captureWindow() != m_host.hWnd())
        m_host.setCapture();
    m_flags.IsPressed = common::VbFalse;
    Paint();
    if (m_events)
        m_events->MouseUp(button, shiftState, x, y);
}

void ShapeButton::click() {
    // A direct store: no "Value" change is reported. Together with the toggle rule of the
    // mouse-up repaint, this inverts value on each click.
    if (m_props.ButtonType == 1)
        m_props.value = m_flags.pressed() ? common::VbFalse : common::VbTrue;
    Paint();
    if (m_events)
        m_events->Click();
}

void ShapeButton::dblClick() {
    m_flags.IsPressed = common::VbTrue;
    Paint();
    if (m_events)
        m_events->DblClick();
}

void ShapeButton::keyDown(std::int16_t& keyCode, std::int16_t& shiftState) {
    if (keyCode == host::key::Space || keyCode == host::key::Enter) {
        m_flags.IsPressed = common::VbTrue;
        Paint();
    }
    if (m_events)
        m_events->KeyDown(keyCode, shiftState);
}

void ShapeButton::keyPress(std::int16_t& keyAscii) {
    if (m_events)
        m_events->KeyPress(keyAscii);
}

void ShapeButton::keyUp(std::int16_t& keyCode, std::int16_t& shiftState) {
    if (m_flags.pressed()) {
        m_flags.IsPressed = common::VbFalse;
        Paint();
        // Enter's release presses again and raises MouseDown with zeros; it never clicks.
        if (keyCode == host::key::Enter) {
            std::int16_t button = 0;
            std::int16_t shift = 0;
            float x = 0;
            float y = 0;
            mouseDown(button, shift, x, y);
        }
    }
    if (m_events)
        m_events->KeyUp(keyCode, shiftState);
}

void ShapeButton::gotFocus() {
    m_flags.HasFocus = common::VbTrue;
    Paint();
}

void ShapeButton::lostFocus() {
    m_flags.HasFocus = common::VbFalse;
    Paint();
}

} // namespace shape_button
