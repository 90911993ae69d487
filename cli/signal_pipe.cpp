/*
 * Turns signals into callbacks on the event loop. Each instance owns one pipe. A global table maps
 * each signal number to a pipe's write end, so one shared handler serves every instance. The
 * notifier drains the pipe and calls back once per distinct signal, in the order the signals first
 * arrived. The destructor restores the default actions and clears the table slots before closing
 * the pipe.
 */
#include "cli/signal_pipe.h"

#include "cli/inherited_signals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace cli {

namespace {

// The write end of each signal's pipe, read by the handler.
std::array<int, NSIG> g_writeEnds = [] {
    // -1 marks a signal that no pipe has taken over.
    std::array<int, NSIG> ends{};
    ends.fill(-1);
    return ends;
}();

// Sends the signal's number as one byte, which the notifier reads back. errno is saved around the
// write so the interrupted code sees it unchanged.
void noteSignal(int signalNumber) {
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written =
        ::write(g_writeEnds[static_cast<std::size_t>(signalNumber)], &number, 1);
    errno = savedErrno;
}

void setHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

SignalPipe::SignalPipe(std::initializer_list<int> signalNumbers, std::function<void(int)> onSignal)
    : m_onSignal(std::move(onSignal)) {
    if (::pipe2(m_fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the signal pipe");
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        // Example: SIGINT, SIGTERM, SIGINT arriving before the loop wakes give one call for
        // SIGINT, then one for SIGTERM.
        std::vector<int> came;
        unsigned char number = 0;
        while (::read(m_fds[0], &number, 1) == 1)
            if (std::find(came.begin(), came.end(), number) == came.end())
                came.push_back(number);
        for (const int signalNumber : came)
            m_onSignal(signalNumber);
    });
    for (const int signalNumber : signalNumbers) {
        // A skipped signal keeps its inherited disposition. It also stays out of m_signals, so the
        // destructor leaves it alone.
        if (ignoredAtStart(signalNumber))
            continue;
        m_signals.push_back(signalNumber);
        g_writeEnds[static_cast<std::size_t>(signalNumber)] = m_fds[1];
        setHandler(signalNumber, noteSignal);
    }
}

SignalPipe::~SignalPipe() {
    for (const int signalNumber : m_signals) {
        setHandler(signalNumber, SIG_DFL);
        g_writeEnds[static_cast<std::size_t>(signalNumber)] = -1;
    }
    m_notifier.reset();
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void SignalPipe::takeDefaultAction(int signalNumber) {
    // With the default action in place, raise() performs it now; for SIGTSTP the process stops
    // here. The handler goes back only after the process continues.
    setHandler(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    setHandler(signalNumber, noteSignal);
}

} // namespace cli
