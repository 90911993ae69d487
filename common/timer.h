#pragma once

namespace common {

// Receives the ticks of a Timer.
class TimerListener {
public:
    virtual void timerTick() = 0;

protected:
    ~TimerListener() = default;
};

// A periodic timer on the user-interface thread. The host supplies the real one; tests tick
// a fake on demand. A 1 ms request runs at the host's real rate, not a thousand times a second.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    // One listener at a time; nullptr releases the timer.
    virtual void setListener(TimerListener* listener) = 0;
};

} // namespace common
