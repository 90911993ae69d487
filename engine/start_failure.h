#pragma once

#include <string>

namespace engine {

// Why ConvertMedia started no tool. The engine's message names the reason in English for the
// log and for brevox-convert; a window puts the kind in its own words.
enum class StartFailure {
    None,          // the last start began a run
    NoSource,      // no source file was set
    NoDestination, // no destination file was set
    SameFile,      // the destination is the source itself
    ToolMissing,   // brevox.dll is not in the program's folder
    ToolNotStarted // the pipe or the process could not be made
};

// The engine's English message for `failure` ("Unable to locate brevox.dll"); empty for None.
std::string startFailureMessage(StartFailure failure);

// Whether two paths name one file: the same file on disk, or, where they do not exist yet, the
// same resolved path.
bool isSameFile(const std::string& first, const std::string& second);

} // namespace engine
