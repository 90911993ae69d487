#include "stop_signals.h"

#include "output_file.h"

#include <csignal>
#include <pthread.h>
#include <thread>

namespace tool {
namespace {

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) {
        sigaddset(&set, signal);
    }
    return set;
}

} // namespace

void blockStopSignals() {
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void takeStopSignalsOnOneThread() {
    // Detached: the process ends with main, and a stop ends it from here.
    std::thread([] {
        const sigset_t set = stopSignals();
        while (true) {
            int signal = 0;
            if (sigwait(&set, &signal) == 0) {
                stopRun(signal);
            }
        }
    }).detach();
}

} // namespace tool
