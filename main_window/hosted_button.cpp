/*
 * Puts a ShapeButton on the window inside a ControlWidget and routes the control's Click and key
 * events to the one handler the window sets with onClick. The widget belongs to its Qt parent and
 * the button to this object, so the destructor cuts the widget's link to the control before the
 * button dies.
 */
#include "main_window/hosted_button.h"

#include "main_window/accessible_controls.h"

namespace main_window {

// m_widget is declared before m_button, so the widget already exists when the button's constructor
// takes it.
HostedButton::HostedButton(QWidget* parent, const graphics::SystemPalette& palette)
    : m_widget(new host_qt::ControlWidget(parent, palette)),
      m_button(std::make_unique<shape_button::ShapeButton>(*m_widget, events())) {
    m_widget->attach(m_button.get());
    makeAccessible(*m_widget, *this);
}

HostedButton::~HostedButton() {
    // The widget may outlive the control until its parent goes; it must not call a dead one.
    forgetAccessible(*m_widget);
    m_widget->attach(nullptr);
}

void HostedButton::setEnabled(bool enabled) {
    m_button->setEnabled(common::toVbBool(enabled));
}

void HostedButton::activate() {
    if (isEnabled() && m_clicked)
        m_clicked();
}

QString HostedButton::name() const {
    return QString::fromStdU16String(m_button->Caption()).trimmed();
}

void HostedButton::Click() {
    if (m_clicked)
        m_clicked();
}

void HostedButton::KeyDown(std::int16_t& KeyCode, std::int16_t&) {
    if (KeyCode == host::key::Enter)
        activate();
}

void HostedButton::KeyUp(std::int16_t& KeyCode, std::int16_t&) {
    if (KeyCode == host::key::Space)
        activate();
}

} // namespace main_window
