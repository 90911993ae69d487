#include "engine/platform/process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine::platform {

namespace {

// Straight system calls: the C library's header of these two lacks C linkage in some
// releases, so its declarations cannot be linked from C++ there.
int openPidfd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0U));
}

int sendSignal(int pidfd, int signal) {
    return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0U));
}

// posix_spawn attributes and file actions, destroyed on every path out.
class SpawnSetup {
public:
    SpawnSetup() {
        m_attrOk = ::posix_spawnattr_init(&m_attr) == 0;
        m_actionsOk = ::posix_spawn_file_actions_init(&m_actions) == 0;
    }
    ~SpawnSetup() {
        if (m_attrOk)
            ::posix_spawnattr_destroy(&m_attr);
        if (m_actionsOk)
            ::posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool ok() const { return m_attrOk && m_actionsOk; }
    posix_spawnattr_t* attr() { return &m_attr; }
    posix_spawn_file_actions_t* actions() { return &m_actions; }

private:
    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;
    bool m_attrOk = false;
    bool m_actionsOk = false;
};

int prepare(SpawnSetup& setup, int outputFd) {
    if (!setup.ok())
        return ENOMEM;
    // The tool gets no input: a question it asks is answered by end-of-file, never waited on.
    if (int rc = ::posix_spawn_file_actions_addopen(setup.actions(), STDIN_FILENO, "/dev/null",
                                                    O_RDONLY, 0))
        return rc;
    // dup2 clears close-on-exec on the copies, so only descriptors 1 and 2 reach the tool.
    if (int rc = ::posix_spawn_file_actions_adddup2(setup.actions(), outputFd, STDOUT_FILENO))
        return rc;
    if (int rc = ::posix_spawn_file_actions_adddup2(setup.actions(), outputFd, STDERR_FILENO))
        return rc;
    // Anything else open in this program without close-on-exec stays here: a stray write
    // end inherited by the tool would hold our pipe open after the tool is gone.
    if (int rc = ::posix_spawn_file_actions_addclosefrom_np(setup.actions(), STDERR_FILENO + 1))
        return rc;
    // Ignored or blocked signals survive exec; the tool starts with default ones so that a
    // stop and a broken pipe act on it as on any program.
    sigset_t all;
    sigset_t none;
    ::sigfillset(&all);
    ::sigemptyset(&none);
    if (int rc = ::posix_spawnattr_setsigdefault(setup.attr(), &all))
        return rc;
    if (int rc = ::posix_spawnattr_setsigmask(setup.attr(), &none))
        return rc;
    // A process group of its own: a Ctrl-C or hang-up meant for the program that started the
    // tool reaches that program only, which then stops its tool itself and reports the run as
    // it ended, instead of the tool dying of it first and looking like a failure.
    if (int rc = ::posix_spawnattr_setpgroup(setup.attr(), 0))
        return rc;
    return ::posix_spawnattr_setflags(setup.attr(), POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                                        POSIX_SPAWN_SETPGROUP);
}

} // namespace

int startProcess(const std::vector<std::string>& arguments, int outputFd, ChildProcess& child) {
    if (arguments.empty())
        return EINVAL;
    SpawnSetup setup;
    if (int rc = prepare(setup, outputFd))
        return rc;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // glibc's posix_spawn waits until the child has exec'd and returns the exec's errno, so a
    // tool that exists but cannot run is reported here rather than as an early exit.
    pid_t pid = 0;
    if (int rc = ::posix_spawn(&pid, argv[0], setup.actions(), setup.attr(), argv.data(), environ))
        return rc;
    // Until it is reaped the child keeps its id, so the pidfd opened now names this child.
    const int pidfd = openPidfd(pid);
    if (pidfd < 0) {
        const int error = errno;
        // Not reaped yet, so the id is still this child's own.
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return error;
    }
    child.pid = pid;
    child.pidfd = FileDescriptor(pidfd);
    return 0;
}

int signalProcess(const ChildProcess& child, int signal) {
    if (!child.pidfd.valid())
        return ESRCH;
    return sendSignal(child.pidfd.get(), signal) == 0 ? 0 : errno;
}

ExitStatus pollExit(pid_t pid) {
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(pid, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0)
        return {ExitKind::Running, 0};
    if (got < 0)
        return {ExitKind::Unknown, 0};
    if (WIFEXITED(status))
        return {ExitKind::Exited, WEXITSTATUS(status)};
    if (WIFSIGNALED(status))
        return {ExitKind::Signalled, WTERMSIG(status)};
    return {ExitKind::Running, 0};
}

} // namespace engine::platform
