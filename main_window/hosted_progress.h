#pragma once

#include "controls/progress_bar/vista_progress.h"
#include "host/qt/control_widget.h"

#include <memory>
#include <optional>

namespace main_window {

// The busy bar on the window: the Qt widget that hosts it and the control itself.
class HostedProgress {
public:
    HostedProgress(QWidget* parent, const graphics::SystemPalette& palette);
    ~HostedProgress();
    HostedProgress(const HostedProgress&) = delete;
    HostedProgress& operator=(const HostedProgress&) = delete;

    host_qt::ControlWidget& widget() { return *m_widget; }
    progress_bar::VistaProgress& bar() { return *m_bar; }

    bool enable() const { return m_bar->Enable() == common::VbTrue; }
    void setEnable(bool enable);
    // How far the run has come, for screen readers, while it is known.
    const std::optional<double>& percent() const { return m_percent; }
    void setPercent(std::optional<double> percent);

private:
    host_qt::ControlWidget* m_widget; // owned by the parent widget
    std::unique_ptr<progress_bar::VistaProgress> m_bar;
    std::optional<double> m_percent;
};

} // namespace main_window
