#include "cli/signal_pipe.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace cli {

namespace {

// The write end of each signal's pipe, read by the handler.
std::array<int, NSIG> g_writeEnds = [] {
    std::array<int, NSIG> ends{};
    ends.fill(-1);
    return ends;
}();

void noteSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnds[signalNumber], &byte, 1);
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

SignalPipe::SignalPipe(int signalNumber, std::function<void()> onSignal)
    : m_signal(signalNumber), m_onSignal(std::move(onSignal)) {
    if (::pipe2(m_fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the pipe for signal " + std::to_string(m_signal));
    g_writeEnds[static_cast<std::size_t>(m_signal)] = m_fds[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        unsigned char bytes[64];
        while (::read(m_fds[0], bytes, sizeof bytes) > 0) {
        }
        m_onSignal();
    });
    setHandler(m_signal, noteSignal);
}

SignalPipe::~SignalPipe() {
    setHandler(m_signal, SIG_DFL);
    g_writeEnds[static_cast<std::size_t>(m_signal)] = -1;
    m_notifier.reset();
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void SignalPipe::takeDefaultAction() {
    setHandler(m_signal, SIG_DFL);
    ::raise(m_signal);
    setHandler(m_signal, noteSignal);
}

} // namespace cli
