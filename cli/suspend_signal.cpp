#include "cli/suspend_signal.h"

#include "cli/inherited_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace cli {

namespace {

// The handler only writes a byte into a pipe the event loop watches: all it may safely do.
int g_suspendPipe[2] = {-1, -1};

void noteSuspend(int) {
    const int savedErrno = errno;
    const unsigned char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_suspendPipe[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTSTP, &action, nullptr);
}

} // namespace

SuspendSignal::SuspendSignal(std::function<void()> onSuspend, std::function<void()> onResume)
    : m_onSuspend(std::move(onSuspend)), m_onResume(std::move(onResume)) {
    if (ignoredAtStart(SIGTSTP))
        return;
    if (::pipe2(g_suspendPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the suspend pipe");
    m_notifier = std::make_unique<QSocketNotifier>(g_suspendPipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { suspend(); });
    setHandler(noteSuspend);
}

SuspendSignal::~SuspendSignal() {
    if (!m_notifier)
        return;
    setHandler(SIG_DFL);
    m_notifier.reset();
    ::close(g_suspendPipe[0]);
    ::close(g_suspendPipe[1]);
    g_suspendPipe[0] = g_suspendPipe[1] = -1;
}

void SuspendSignal::suspend() {
    // Several presses while stopped need one stop.
    unsigned char bytes[64];
    while (::read(g_suspendPipe[0], bytes, sizeof bytes) > 0) {
    }
    m_onSuspend();
    // The stop itself is the signal's own: the shell sees a stopped job. Where the kernel
    // drops it (a process group no shell controls), this returns at once and all goes on.
    setHandler(SIG_DFL);
    ::raise(SIGTSTP);
    setHandler(noteSuspend);
    m_onResume();
}

} // namespace cli
