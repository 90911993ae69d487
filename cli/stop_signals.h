#pragma once

#include "cli/signal_pipe.h"

#include <functional>

namespace cli {

// Turns SIGINT, SIGTERM, SIGHUP and SIGQUIT into a call on the event loop, with the signal's
// number. While it exists, those signals no longer end the program at once, and a broken output
// pipe gives a write error instead of ending it; after it, they are held until the program
// exits. A signal the program was started with ignored stays ignored. One instance at a time, and
// the last thing the program does before it exits.
class StopSignals {
public:
    explicit StopSignals(std::function<void(int signalNumber)> onSignal);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    SignalPipe m_pipe;
};

} // namespace cli
