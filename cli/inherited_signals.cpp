/*
 * Reads a signal's disposition unchanged by passing no new action.
 */
#include "cli/inherited_signals.h"

#include <csignal>

namespace cli {

bool ignoredAtStart(int signalNumber) {
    struct sigaction current = {};
    return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace cli
