#include "host/qt/qt_timer.h"

#include <algorithm>

namespace host_qt {
namespace {

// The fastest rate of the desktop's periodic timers: a 1 ms request runs about every 15 ms.
constexpr int FastestInterval = 15;

} // namespace

QtTimer::QtTimer() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_listener != nullptr)
            m_listener->timerTick();
    });
}

void QtTimer::setInterval(int milliseconds) {
    m_interval = milliseconds;
    apply();
}

void QtTimer::setEnabled(bool enabled) {
    m_enabled = enabled;
    apply();
}

// An interval of 0 stops the timer, as a disabled one.
void QtTimer::apply() {
    if (m_enabled && m_interval > 0)
        m_timer.start(std::max(m_interval, FastestInterval));
    else
        m_timer.stop();
}

} // namespace host_qt
