/*
 * Turns a StartFailure into its fixed English message and decides whether a source and a
 * destination name one file.
 */
#include "engine/start_failure.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::string startFailureMessage(StartFailure failure) {
    switch (failure) {
    case StartFailure::None:
        // None leaves the switch and yields the empty string below.
        break;
    case StartFailure::NoSource:
        return "No source filename defined";
    case StartFailure::NoDestination:
        return "No destination filename defined";
    case StartFailure::SameFile:
        return "Source and destination are the same file";
    case StartFailure::ToolMissing:
        return "Unable to locate brevox.dll";
    case StartFailure::ToolNotStarted:
        return "Unable to start brevox.dll";
    }
    return {};
}

bool isSameFile(const std::string& first, const std::string& second) {
    namespace fs = std::filesystem;
    std::error_code error;
    // False covers both a failed check and two different files, so the fallback below runs in
    // either case.
    if (fs::equivalent(first, second, error))
        return true;
    // Neither may exist yet: then they are the same file when they resolve to the same path.
    std::error_code firstError;
    std::error_code secondError;
    const fs::path resolvedFirst = fs::weakly_canonical(first, firstError);
    const fs::path resolvedSecond = fs::weakly_canonical(second, secondError);
    // Both resolutions must succeed; for example, dir/./out.mp4 and dir/out.mp4 resolve alike when
    // dir exists, even before out.mp4 does.
    return !firstError && !secondError && resolvedFirst == resolvedSecond;
}

} // namespace engine
