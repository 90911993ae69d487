#pragma once

#include <cstddef>

namespace engine::platform {

enum class ReadState {
    Data,       // count bytes were read
    NothingYet, // the pipe is open but empty for now
    End,        // every write end is closed and everything has been read
    Failed      // any other read failure
};

struct ReadResult {
    ReadState state;
    std::size_t count;
};

// One read from a non-blocking descriptor; never waits.
ReadResult readSome(int fd, char* buffer, std::size_t size);

} // namespace engine::platform
