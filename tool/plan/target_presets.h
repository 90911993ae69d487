#pragma once

#include "plan/tool_options.h"

#include <string>

namespace tool {

// Throws ToolError naming the option unless value is "vcd", "svcd" or "dvd", optionally
// prefixed with "pal-", "ntsc-" or "film-".
void requireKnownTarget(const std::string& option, const std::string& value);

// Fills in the classic settings of options.target that the command line left open; explicit
// options win. Without a prefix the norm follows the input's frame rate (25 is PAL, 24 film).
void applyTarget(ToolOptions& options, AVRational inputFrameRate);

} // namespace tool
