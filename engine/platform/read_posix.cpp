/*
 * Wraps one read() so that callers see four outcomes instead of errno: an interruption by a signal
 * is retried, and an empty non-blocking pipe is reported as NothingYet rather than as a failure.
 */
#include "engine/platform/read.h"

#include <cerrno>
#include <unistd.h>

namespace engine::platform {

ReadResult readSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got > 0)
            return {ReadState::Data, static_cast<std::size_t>(got)};
        if (got == 0)
            return {ReadState::End, 0};
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return {ReadState::NothingYet, 0};
        return {ReadState::Failed, 0};
    }
}

} // namespace engine::platform
