#pragma once

#include "common/timer.h"

#include <QTimer>

namespace host_qt {

// A Timer on Qt's event loop. Like the desktop timers the system was made for, it ticks at
// most every 15 ms: a 1 ms request runs about 65 times a second, not a thousand.
class QtTimer : public common::Timer {
public:
    QtTimer();
    void setInterval(int milliseconds) override;
    int interval() const override { return m_interval; }
    void setEnabled(bool enabled) override;
    bool enabled() const override { return m_enabled; }
    void setListener(common::TimerListener* listener) override { m_listener = listener; }

private:
    void apply();

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = false;
    common::TimerListener* m_listener = nullptr;
};

} // namespace host_qt
