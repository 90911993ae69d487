/*
 * Keeps the unfinished output at the destination name plus ".part" and removes it if the run stops
 * or the object goes away before commit(). The constructor checks the destination and hands the
 * part path to the stop handler through an atomic pointer. commit() renames the part onto the
 * destination and withdraws that pointer. Each unlink or rename pairs with its pointer change
 * while every signal is blocked.
 */
#include "part_file.h"

#include "tool_error.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace tool {
namespace {

// Read by the signal handler, so only a lock-free pointer to a string kept alive elsewhere.
std::atomic<const char*> unfinishedPath{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

// Only unlink and _exit, so it stays async-signal-safe; SIGINT (2) exits with status 130.
extern "C" void removeUnfinishedAndExit(int signal) {
    if (const char* path = unfinishedPath.load()) {
        ::unlink(path);
    }
    ::_exit(128 + signal);
}

// Signals stay blocked across the rename so a stop cannot land between the rename and
// forgetting the part path.
class SignalBlock {
public:
    SignalBlock() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &m_previous);
    }
    ~SignalBlock() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    sigset_t m_previous;
};

} // namespace

void installStopHandlers() {
    struct sigaction action {};
    action.sa_handler = removeUnfinishedAndExit;
    // A second stop signal waits until this handler has exited.
    sigfillset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGPIPE, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

PartFile::PartFile(std::string destination, bool overwrite)
    : m_destination(std::move(destination)), m_partPath(m_destination + ".part"),
      m_overwrite(overwrite) {
    std::error_code error;
    // symlink_status counts a dangling link as existing; the error code keeps a missing
    // destination from throwing.
    if (!overwrite &&
        std::filesystem::exists(std::filesystem::symlink_status(m_destination, error))) {
        throw ToolError("destination exists (use -y to overwrite): " + m_destination);
    }
    if (std::filesystem::is_directory(m_destination, error)) {
        throw ToolError("destination is a folder: " + m_destination);
    }
    // Points into m_partPath, so the pointer must be cleared before this object is destroyed.
    unfinishedPath.store(m_partPath.c_str());
}

PartFile::~PartFile() {
    if (!m_committed) {
        SignalBlock block;
        ::unlink(m_partPath.c_str());
        unfinishedPath.store(nullptr);
    }
}

void PartFile::commit() {
    SignalBlock block;
    // Without -y a destination that appeared meanwhile is still not replaced.
    const int renamed = m_overwrite ? std::rename(m_partPath.c_str(), m_destination.c_str())
                                    : ::renameat2(AT_FDCWD, m_partPath.c_str(), AT_FDCWD,
                                                  m_destination.c_str(), RENAME_NOREPLACE);
    if (renamed != 0) {
        // errno is saved before building the message can change it.
        const int error = errno;
        throw ToolError("cannot move the finished file onto " + m_destination + ": " +
                        std::strerror(error));
    }
    m_committed = true;
    unfinishedPath.store(nullptr);
}

} // namespace tool
