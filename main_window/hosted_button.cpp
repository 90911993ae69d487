#include "main_window/hosted_button.h"

namespace main_window {

HostedButton::HostedButton(QWidget* parent, const graphics::SystemPalette& palette)
    : m_widget(new host_qt::ControlWidget(parent, palette)),
      m_button(std::make_unique<shape_button::ShapeButton>(*m_widget, events())) {
    m_widget->attach(m_button.get());
}

HostedButton::~HostedButton() {
    // The widget may outlive the control until its parent goes; it must not call a dead one.
    m_widget->attach(nullptr);
}

void HostedButton::setEnabled(bool enabled) {
    m_button->setEnabled(common::toVbBool(enabled));
}

void HostedButton::Click() {
    if (m_clicked)
        m_clicked();
}

} // namespace main_window
