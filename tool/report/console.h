#pragma once

#include <string>
#include <string_view>

namespace tool {

// Line-based output on standard output: every line is written whole and flushed at once,
// from any thread, so a reader on the pipe sees complete lines as they happen. Line breaks and
// other control characters in the text are escaped, so one call is always one line.
void printLine(std::string_view line);
void printWarning(std::string_view text);
// "warning: source-incomplete converted=34.12 stated=90.00": the source ended well before the
// duration it states, and what was there has been converted.
void printSourceIncomplete(double convertedSeconds, double statedSeconds);

// The text with line breaks and other control characters (C0, DEL, C1) escaped, and each byte
// that is not part of valid UTF-8: \n, \r, \xhh.
std::string oneLine(std::string_view text);
// A file name in double quotes for an output line; its quotes and backslashes are escaped
// with a backslash as well, so the name can be read back exactly.
std::string quotedName(std::string_view name);

// Routes FFmpeg's own log messages through printLine, capped so that damaged input cannot
// flood the pipe.
void installLibraryLog();

} // namespace tool
