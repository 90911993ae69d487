#pragma once

#include "plan/tool_options.h"

namespace tool {

// Converts options.input into options.destination; throws ToolError with the reason on
// failure, leaving no partial output behind.
void transcode(ToolOptions options);

} // namespace tool
