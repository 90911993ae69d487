#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace cli {

// A signal turned into a call on the event loop: the handler only writes a byte into a pipe
// the loop watches, all it may safely do. Several signals before the loop wakes make one call.
// One instance per signal at a time.
class SignalPipe {
public:
    SignalPipe(int signalNumber, std::function<void()> onSignal);
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // The signal's default action taken now (the stop Ctrl-Z asks for), then the handler again.
    void takeDefaultAction();

private:
    int m_signal;
    int m_fds[2] = {-1, -1};
    std::function<void()> m_onSignal;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace cli
