#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tool {

// What kind of failure ended a run, so that a front end can explain it in its own words
// without reading the English reason. The keys printed for them never change.
enum class FailureKind {
    NotMedia,           // the source is no media file at all
    NoUsableStream,     // it holds nothing the requested output can take
    SourceUnreadable,   // the source cannot be found, opened or read
    OutputUnwritable,   // the destination cannot be created or written
    DiskFull,           // the destination's file system has no room left
    UnsupportedSetting, // an option or value the tool cannot carry out
    Damaged,            // a recognised container whose index or header is missing or cut
    BrokenTiming,       // the source's timing would make far more output than it holds
    BeyondLimits,       // a sample rate or picture size outside what the tool takes
    Internal,           // anything else: a fault of the tool or its libraries
};

// "not-media", "no-usable-stream", ...: the word printed after "failure: ".
std::string_view failureKey(FailureKind kind);

// A failure that ends the run; its text becomes the last "error:" line, its kind the
// "failure:" line before it.
class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& reason, FailureKind kind = FailureKind::Internal)
        : std::runtime_error(reason), m_kind(kind) {}
    FailureKind kind() const { return m_kind; }

private:
    FailureKind m_kind;
};

// True for the errno values of a file system with no room left.
bool isNoRoom(int error);

// FFmpeg's text for an AVERROR code.
std::string avErrorText(int code);

// Throws ToolError("<what>: <FFmpeg's text>", kind) when code is negative; returns code
// otherwise. A full disk is always DiskFull, whatever step ran into it.
int check(int code, const std::string& what, FailureKind kind = FailureKind::Internal);

} // namespace tool
