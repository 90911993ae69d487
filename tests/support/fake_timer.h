#pragma once

#include "common/timer.h"

namespace testsupport {

// A timer that ticks only when the test says so.
class FakeTimer : public common::Timer {
public:
    void setInterval(int milliseconds) override { m_interval = milliseconds; }
    int interval() const override { return m_interval; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool enabled() const override { return m_enabled; }
    void setListener(common::TimerListener* listener) override { m_listener = listener; }
    common::TimerListener* listener() const { return m_listener; }

    // Delivers one tick if the timer is enabled and bound; returns whether it did.
    bool tick() {
        if (!m_enabled || m_listener == nullptr)
            return false;
        m_listener->timerTick();
        return true;
    }

private:
    int m_interval = 0;
    bool m_enabled = false;
    common::TimerListener* m_listener = nullptr;
};

} // namespace testsupport
