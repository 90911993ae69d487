#pragma once

#include <climits>
#include <mutex>
#include <sys/types.h>

namespace tool {

// Blocks the stop signals (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE) in the calling thread.
// Called first in main, before any other thread exists, so every thread started later
// inherits the block and no stop can land in the middle of a step that must be whole.
void blockStopSignals();

// Starts the one thread that takes the stop signals and asks the run to stop (stopRun).
void takeStopSignalsOnOneThread();

// The unfinished output file as a stop must see it. Every change to it, and every step that
// creates, renames or removes the file, happens under the mutex, so a stop waits for each
// step to be whole.
struct UnfinishedFile {
    std::mutex mutex;
    bool known = false;
    bool committed = false;
    int folder = -1;
    char name[NAME_MAX + 1] = {};
    dev_t device = 0;
    ino_t inode = 0;
    // Its own descriptor: a file that cannot be removed is at least emptied.
    int descriptor = -1;
};

// The one record of this process; never destroyed, as a stop may still come while the
// process ends.
UnfinishedFile& unfinishedFile();

// Removes the file, provided its name still holds that very file: another file put in its
// place under the same name is left alone. Where the folder no longer lets it go (made
// read-only meanwhile), the file is emptied instead. The caller holds the mutex.
void removeIfStillOurs(const UnfinishedFile& file);

// Ends the run for a stop signal: unless the finished file has already been renamed onto the
// destination (then the run goes on to its done line and ends well), the unfinished file is
// removed, provided its name still holds the very file this run created, and the process
// ends with status 128 + signal.
void stopRun(int signal);

} // namespace tool
