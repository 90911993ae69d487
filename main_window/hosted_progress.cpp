#include "main_window/hosted_progress.h"

#include "main_window/accessible_controls.h"

#include <algorithm>
#include <cmath>

namespace main_window {

HostedProgress::HostedProgress(QWidget* parent, const graphics::SystemPalette& palette)
    : m_widget(new host_qt::ControlWidget(parent, palette)),
      m_bar(std::make_unique<progress_bar::VistaProgress>(*m_widget)) {
    m_widget->attach(m_bar.get());
    makeAccessible(*m_widget, *this);
}

HostedProgress::~HostedProgress() {
    // The widget may outlive the control until its parent goes; it must not call a dead one.
    forgetAccessible(*m_widget);
    m_widget->attach(nullptr);
}

void HostedProgress::setEnable(bool enable) {
    const bool was = this->enable();
    m_bar->setEnable(common::toVbBool(enable));
    if (this->enable() != was)
        announceBusyChange(*m_widget);
}

void HostedProgress::setPercent(std::optional<double> percent) {
    const auto whole = [](const std::optional<double>& value) {
        return value ? static_cast<int>(std::floor(*value)) : -1;
    };
    const bool changed = whole(percent) != whole(m_percent);
    m_percent = percent;
    // Readers hear whole percents, not every report of the tool.
    if (changed)
        announceValueChange(*m_widget, std::max(0, whole(percent)));
}

} // namespace main_window
