#pragma once

#include "controls/shape_button/core/shape_button.h"
#include "host/qt/control_widget.h"

#include <functional>
#include <memory>

namespace main_window {

// One ShapeButton on the window: the Qt widget that hosts it, the control itself, and the
// window's handler of its Click event.
class HostedButton : private shape_button::ShapeButtonEvents {
public:
    HostedButton(QWidget* parent, const graphics::SystemPalette& palette);
    ~HostedButton();
    HostedButton(const HostedButton&) = delete;
    HostedButton& operator=(const HostedButton&) = delete;

    host_qt::ControlWidget& widget() { return *m_widget; }
    shape_button::ShapeButton& button() { return *m_button; }
    void onClick(std::function<void()> handler) { m_clicked = std::move(handler); }

    bool isEnabled() const { return m_button->Enabled() == common::VbTrue; }
    // Disabling also ends the button's hold on the mouse, as the platform does for a window it
    // disables: a disabled button takes no input and would keep the mouse from the others.
    void setEnabled(bool enabled);
    // Runs the window's click handler, as a click would, when the button is enabled. Shortcuts,
    // the keyboard and screen readers press the button this way.
    void activate();
    // The caption without its padding blanks: what the button says.
    QString name() const;

private:
    void Click() override;
    // The control raises its key events and keeps its own looks; the window presses the button on
    // Enter going down and on Space coming up.
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
    shape_button::ShapeButtonEvents* events() { return this; }

    host_qt::ControlWidget* m_widget; // owned by the parent widget
    std::unique_ptr<shape_button::ShapeButton> m_button;
    std::function<void()> m_clicked;
};

} // namespace main_window
