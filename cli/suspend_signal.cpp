#include "cli/suspend_signal.h"

#include <csignal>

namespace cli {

SuspendSignal::SuspendSignal(std::function<void()> onSuspend, std::function<void()> onResume)
    : m_onSuspend(std::move(onSuspend)), m_onResume(std::move(onResume)),
      m_pipe({SIGTSTP}, [this](int) { suspend(); }) {}

void SuspendSignal::suspend() {
    m_onSuspend();
    // The stop itself is the signal's own: the shell sees a stopped job. Where the kernel
    // drops it (a process group no shell controls), this returns at once and all goes on.
    m_pipe.takeDefaultAction(SIGTSTP);
    m_onResume();
}

} // namespace cli
