#pragma once

#include <QSocketNotifier>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace cli {

// Signals turned into calls on the event loop: the handler only writes the signal's number into
// a pipe the loop watches, all it may safely do. Each signal that came since the loop last woke
// makes one call, in the order they first came. A signal the program was started with ignored
// (nohup, a background job) stays ignored. One instance per signal at a time.
class SignalPipe {
public:
    SignalPipe(std::initializer_list<int> signalNumbers, std::function<void(int)> onSignal);
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // The signals it took over: those not ignored at the start.
    const std::vector<int>& signalNumbers() const { return m_signals; }

    // The signal's default action taken now (the stop Ctrl-Z asks for), then the handler again.
    void takeDefaultAction(int signalNumber);

private:
    std::vector<int> m_signals;
    int m_fds[2] = {-1, -1};
    std::function<void(int)> m_onSignal;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace cli
