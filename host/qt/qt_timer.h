#pragma once

#include "common/timer.h"

#include <QObject>
#include <QTimer>

namespace host_qt {

// A Timer on Qt's event loop. An interval of 1 ms runs at the loop's real rate.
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
