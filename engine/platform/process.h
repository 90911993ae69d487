#pragma once

#include "engine/platform/file_descriptor.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace engine::platform {

// A started child: its id for reaping, and a pidfd that names this very process, so a signal
// sent through it can never reach another process that was given the same id later.
struct ChildProcess {
    pid_t pid = 0;
    FileDescriptor pidfd;
};

// Starts arguments[0] with the argument vector as given (no shell, no re-splitting), the
// program's environment and current folder. Standard output and standard error go to
// outputFd, standard input reads /dev/null. Returns 0 and fills child, or returns the errno
// of the failure, including a failed exec (the file is not executable, not a program, ...).
int startProcess(const std::vector<std::string>& arguments, int outputFd, ChildProcess& child);

// Sends signal to the child through its pidfd. Returns 0, or the errno (ESRCH: it has ended).
int signalProcess(const ChildProcess& child, int signal);

enum class ExitKind {
    Running,   // not ended yet
    Exited,    // ended by exit; code is the exit status
    Signalled, // ended by a signal; code is the signal number
    Unknown    // cannot be waited for (not our child, or already reaped)
};

struct ExitStatus {
    ExitKind kind;
    int code;
};

// Reaps the process if it has ended; never waits.
ExitStatus pollExit(pid_t pid);

} // namespace engine::platform
