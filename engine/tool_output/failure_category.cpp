/*
 * Maps the failure kinds named on the tool's failure lines to the engine's FailureCategory, and
 * each category back to the key written in the run's log. A table pairs each protocol kind with
 * its category. A compile-time check holds that table to the size and order of
 * protocol::FailureKeys, and parsing looks up a category by indexing the table with the kind's
 * value.
 */
#include "engine/tool_output/failure_category.h"

#include "common/tool_protocol.h"
#include "engine/tool_output/line_fields.h"

#include <array>

namespace engine {

namespace {

namespace protocol = common::tool_protocol;

struct ToolKind {
    protocol::FailureKind kind;
    FailureCategory category;
};

// The category of each kind the tool names, in the contract's order.
constexpr auto ToolKinds = std::to_array<ToolKind>({
    {protocol::FailureKind::NotMedia, FailureCategory::NotMedia},
    {protocol::FailureKind::NoUsableStream, FailureCategory::NoUsableStream},
    {protocol::FailureKind::SourceUnreadable, FailureCategory::SourceUnreadable},
    {protocol::FailureKind::OutputUnwritable, FailureCategory::OutputUnwritable},
    {protocol::FailureKind::DiskFull, FailureCategory::DiskFull},
    {protocol::FailureKind::UnsupportedSetting, FailureCategory::UnsupportedSetting},
    {protocol::FailureKind::Damaged, FailureCategory::Damaged},
    {protocol::FailureKind::BrokenTiming, FailureCategory::BrokenTiming},
    {protocol::FailureKind::BeyondLimits, FailureCategory::BeyondLimits},
    {protocol::FailureKind::Internal, FailureCategory::Internal},
});

// Checks both count and order, so a kind added to or moved in the contract without the same row
// here stops the build instead of mapping lines to the wrong category.
consteval bool isEveryToolKindOnce() {
    if (ToolKinds.size() != protocol::FailureKeys.size())
        return false;
    for (std::size_t index = 0; index < ToolKinds.size(); ++index)
        if (ToolKinds[index].kind != protocol::FailureKeys[index].kind)
            return false;
    return true;
}

static_assert(isEveryToolKindOnce(), "every kind the tool names has its category");

} // namespace

std::optional<FailureCategory> parseFailureLine(std::string_view line) {
    const std::optional<std::string_view> key =
        protocol::afterMarker(trimmedBlanks(line), protocol::marker::Failure);
    if (!key)
        return std::nullopt;
    // A failure line whose key the contract does not declare still counts as a failure, reported
    // as Internal.
    if (const std::optional<protocol::FailureKind> kind =
            protocol::failureKindOf(trimmedBlanks(*key)))
        return ToolKinds[static_cast<std::size_t>(*kind)].category;
    return FailureCategory::Internal;
}

std::string_view failureKey(FailureCategory category) {
    // The engine's own words for the two categories no tool names.
    switch (category) {
    case FailureCategory::None:
        return "none";
    case FailureCategory::EndedUnexpectedly:
        return "ended-unexpectedly";
    default:
        break;
    }
    // Every category other than the two handled above has a row, so the first match gives its tool
    // key.
    for (const auto& [kind, known] : ToolKinds)
        if (known == category)
            return protocol::failureKey(kind);
    return protocol::failureKey(protocol::FailureKind::Internal);
}

} // namespace engine
