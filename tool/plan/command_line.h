#pragma once

#include "plan/tool_options.h"

#include <string>
#include <vector>

namespace tool {

// Reads "-i SRC [options...] DEST" with the options in any order. Throws ToolError naming the
// option for an unknown option, a missing value or a value that makes no sense.
ToolOptions parseCommandLine(const std::vector<std::string>& arguments);

} // namespace tool
