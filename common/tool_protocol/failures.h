#pragma once

// The kinds of failure the tool names, with the key it prints for each.

#include "common/tool_protocol/lines.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace common::tool_protocol {

// What kind of failure ended a run, so that a front end can explain it in its own words
// without reading the reason. The keys printed for them never change.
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

struct FailureKey {
    FailureKind kind;
    std::string_view key;
};

// Every kind in the order of the enumeration, so that a kind indexes its key.
inline constexpr auto FailureKeys = std::to_array<FailureKey>({
    {FailureKind::NotMedia, "not-media"},
    {FailureKind::NoUsableStream, "no-usable-stream"},
    {FailureKind::SourceUnreadable, "source-unreadable"},
    {FailureKind::OutputUnwritable, "output-unwritable"},
    {FailureKind::DiskFull, "disk-full"},
    {FailureKind::UnsupportedSetting, "unsupported-setting"},
    {FailureKind::Damaged, "damaged"},
    {FailureKind::BrokenTiming, "broken-timing"},
    {FailureKind::BeyondLimits, "beyond-limits"},
    {FailureKind::Internal, "internal"},
});

consteval bool isEveryKindInOrder() {
    for (std::size_t index = 0; index < FailureKeys.size(); ++index)
        if (FailureKeys[index].kind != static_cast<FailureKind>(index))
            return false;
    return FailureKeys.back().kind == FailureKind::Internal;
}

static_assert(isEveryKindInOrder(), "every failure kind has its key, in order");

constexpr std::string_view failureKey(FailureKind kind) {
    return FailureKeys[static_cast<std::size_t>(kind)].key;
}

// Nothing for a key the contract does not declare.
constexpr std::optional<FailureKind> failureKindOf(std::string_view key) {
    for (const FailureKey& known : FailureKeys)
        if (known.key == key)
            return known.kind;
    return std::nullopt;
}

// The kind on a line of its own first, so that a reader that keeps only the last line still
// gets the reason.
inline std::string failureLine(FailureKind kind) {
    return lineOf(marker::Failure, failureKey(kind));
}

inline std::string errorLine(std::string_view reason) {
    return lineOf(marker::Error, reason);
}

} // namespace common::tool_protocol
