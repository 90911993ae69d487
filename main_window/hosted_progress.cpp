#include "main_window/hosted_progress.h"

namespace main_window {

HostedProgress::HostedProgress(QWidget* parent, const graphics::SystemPalette& palette)
    : m_widget(new host_qt::ControlWidget(parent, palette)),
      m_bar(std::make_unique<progress_bar::VistaProgress>(*m_widget)) {
    m_widget->attach(m_bar.get());
}

HostedProgress::~HostedProgress() {
    // The widget may outlive the control until its parent goes; it must not call a dead one.
    m_widget->attach(nullptr);
}

} // namespace main_window
