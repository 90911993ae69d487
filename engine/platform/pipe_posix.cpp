#include "engine/platform/pipe.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace engine::platform {

int createOutputPipe(OutputPipe& pipe) {
    int ends[2];
    // Close-on-exec on both ends, set atomically: a tool started at the same moment from
    // another engine must not inherit this pipe, or our end-of-pipe would wait for it too.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return errno;
    pipe.readEnd = FileDescriptor(ends[0]);
    pipe.writeEnd = FileDescriptor(ends[1]);
    // Only our read end is non-blocking: the pump must never hold up the user-interface
    // thread, while the tool's writes may wait for us as any console program's would.
    const int flags = ::fcntl(ends[0], F_GETFL);
    if (flags < 0 || ::fcntl(ends[0], F_SETFL, flags | O_NONBLOCK) != 0) {
        const int error = errno;
        pipe.readEnd.close();
        pipe.writeEnd.close();
        return error;
    }
    return 0;
}

} // namespace engine::platform
