#include "cli/stop_signals.h"

#include "cli/inherited_signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <stdexcept>
#include <unistd.h>

namespace cli {

namespace {

constexpr std::array StopSignalNumbers = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The handler may only do what is safe in a signal handler: it writes the number into a pipe
// that the event loop watches.
int g_signalPipe[2] = {-1, -1};

void onStopSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &number, 1);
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

StopSignals::StopSignals(std::function<void(int)> onSignal) : m_onSignal(std::move(onSignal)) {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the signal pipe");
    m_notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        unsigned char number = 0;
        while (::read(g_signalPipe[0], &number, 1) == 1)
            m_onSignal(number);
    });
    // Under nohup a hang-up stays ignored: the batch goes on after the terminal has gone.
    for (const int signalNumber : StopSignalNumbers)
        if (!ignoredAtStart(signalNumber))
            setHandler(signalNumber, onStopSignal);
    // Ignored here only: the engine starts each tool with default signal handling.
    ::signal(SIGPIPE, SIG_IGN);
}

// A stop signal after the batch has ended must not kill the program on its way out: its
// report is already written, and its exit status must be the one that report gives. The
// signals stay blocked until the program exits, which discards them.
StopSignals::~StopSignals() {
    sigset_t stops;
    ::sigemptyset(&stops);
    for (const int signalNumber : StopSignalNumbers)
        ::sigaddset(&stops, signalNumber);
    ::pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    m_notifier.reset();
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

} // namespace cli
