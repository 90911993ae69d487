#pragma once

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace common {

// A program started with standard input, output or error closed (`2>&-`) would find the next
// file it opens under that number, and its messages written into that file or pipe. Each
// closed one of the three gets /dev/null, before anything else is opened.
inline void openMissingStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is this one: the ones below it are open by now.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened != fd && opened >= 0)
            ::close(opened);
    }
}

} // namespace common
