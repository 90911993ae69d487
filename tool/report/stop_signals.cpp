#include "report/stop_signals.h"

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

UnfinishedFile& unfinishedFile() {
    static UnfinishedFile* const file = new UnfinishedFile;
    return *file;
}

void removeIfStillOurs(const UnfinishedFile& file) {
    struct stat status {};
    if (::fstatat(file.folder, file.name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        status.st_dev == file.device && status.st_ino == file.inode &&
        ::unlinkat(file.folder, file.name, 0) != 0) {
        // No half-written data stays behind under the hidden name; a later run in the folder
        // removes the empty file once it may.
        [[maybe_unused]] const int emptied = ::ftruncate(file.descriptor, 0);
    }
}

void stopRun(int signal) {
    UnfinishedFile& file = unfinishedFile();
    std::unique_lock lock(file.mutex);
    if (file.committed) {
        return;
    }
    if (file.known) {
        removeIfStillOurs(file);
    }
    ::_exit(128 + signal);
}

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
