#pragma once

#include "cli/signal_pipe.h"

#include <functional>

namespace cli {

// Ctrl-Z (SIGTSTP) taken on the event loop: `onSuspend` runs, then the program stops as the
// signal asks, and once it goes on again (fg, bg) `onResume` runs. The tools have process
// groups of their own, so the terminal's stop reaches this program only: the two calls hold
// them and let them go on with it. A program started with SIGTSTP ignored keeps it ignored.
// One instance at a time.
class SuspendSignal {
public:
    SuspendSignal(std::function<void()> onSuspend, std::function<void()> onResume);
    SuspendSignal(const SuspendSignal&) = delete;
    SuspendSignal& operator=(const SuspendSignal&) = delete;

private:
    void suspend();

    std::function<void()> m_onSuspend;
    std::function<void()> m_onResume;
    SignalPipe m_pipe;
};

} // namespace cli
