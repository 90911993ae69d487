#pragma once

#include "engine/platform/file_descriptor.h"

namespace engine::platform {

// The tool's output pipe. Both ends are close-on-exec; the read end never blocks.
struct OutputPipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

// Returns 0, or the errno of the failure (both ends then stay invalid).
int createOutputPipe(OutputPipe& pipe);

} // namespace engine::platform
