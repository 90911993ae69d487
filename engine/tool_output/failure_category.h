#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Why a run failed, in a few stable kinds a window can put in its own words. The tool names
// the kind on a failure line before its error line; the engine adds the two a tool cannot name.
enum class FailureCategory {
    None,               // the run did not fail
    NotMedia,           // the source is no media file
    NoUsableStream,     // nothing in the source fits the chosen output
    SourceUnreadable,   // the source cannot be found, opened or read
    OutputUnwritable,   // the destination cannot be created or written
    DiskFull,           // no room left where the destination goes
    UnsupportedSetting, // the tool cannot carry out an option or value
    Damaged,            // a recognised container whose index or header is missing or cut
    BrokenTiming,       // the source's timing would make far more output than it holds
    BeyondLimits,       // a sample rate or picture size outside what the tool takes
    EndedUnexpectedly,  // the tool ended without saying why
    Internal,           // the tool named an internal fault, or a kind this engine does not know
};

// The category a failure line names (Internal for a key the contract does not declare);
// nothing for any other line.
std::optional<FailureCategory> parseFailureLine(std::string_view line);

// The key of a category, as the tool prints it, for the run's log.
std::string_view failureKey(FailureCategory category);

} // namespace engine
