#pragma once

#include <string_view>

namespace tool {

// Line-based output on standard output: every line is written whole and flushed at once,
// from any thread, so a reader on the pipe sees complete lines as they happen. Line breaks and
// other control characters in the text are escaped, so one call is always one line.
// The line is written as common/tool_protocol.h gives it.
void printLine(std::string_view line);
void printWarning(std::string_view text);

// Routes FFmpeg's own log messages through printLine, capped so that damaged input cannot
// flood the pipe.
void installLibraryLog();

} // namespace tool
