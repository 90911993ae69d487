#include "cli/suspend_signal.h"

#include "cli/inherited_signals.h"

#include <csignal>

namespace cli {

SuspendSignal::SuspendSignal(std::function<void()> onSuspend, std::function<void()> onResume)
    : m_onSuspend(std::move(onSuspend)), m_onResume(std::move(onResume)) {
    if (!ignoredAtStart(SIGTSTP))
        m_pipe = std::make_unique<SignalPipe>(SIGTSTP, [this] { suspend(); });
}

SuspendSignal::~SuspendSignal() = default;

void SuspendSignal::suspend() {
    m_onSuspend();
    // The stop itself is the signal's own: the shell sees a stopped job. Where the kernel
    // drops it (a process group no shell controls), this returns at once and all goes on.
    m_pipe->takeDefaultAction();
    m_onResume();
}

} // namespace cli
