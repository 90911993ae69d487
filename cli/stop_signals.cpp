#include "cli/stop_signals.h"

#include <csignal>
#include <pthread.h>

namespace cli {

StopSignals::StopSignals(std::function<void(int)> onSignal)
    : m_pipe({SIGINT, SIGTERM, SIGHUP, SIGQUIT}, std::move(onSignal)) {
    // Ignored here only: the engine starts each tool with default signal handling.
    ::signal(SIGPIPE, SIG_IGN);
}

// A stop signal after the batch has ended must not kill the program on its way out: its
// report is already written, and its exit status must be the one that report gives. The
// signals stay blocked until the program exits, which discards them; they are blocked before
// the pipe gives them back their default action.
StopSignals::~StopSignals() {
    sigset_t stops;
    ::sigemptyset(&stops);
    for (const int signalNumber : m_pipe.signalNumbers())
        ::sigaddset(&stops, signalNumber);
    ::pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
}

} // namespace cli
