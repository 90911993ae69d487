#include "engine/tool_output/failure_category.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view Prefix = "failure:";

constexpr std::array<std::pair<std::string_view, FailureCategory>, 12> Keys{{
    {"none", FailureCategory::None},
    {"not-media", FailureCategory::NotMedia},
    {"no-usable-stream", FailureCategory::NoUsableStream},
    {"source-unreadable", FailureCategory::SourceUnreadable},
    {"output-unwritable", FailureCategory::OutputUnwritable},
    {"disk-full", FailureCategory::DiskFull},
    {"unsupported-setting", FailureCategory::UnsupportedSetting},
    {"damaged", FailureCategory::Damaged},
    {"broken-timing", FailureCategory::BrokenTiming},
    {"beyond-limits", FailureCategory::BeyondLimits},
    {"ended-unexpectedly", FailureCategory::EndedUnexpectedly},
    {"internal", FailureCategory::Internal},
}};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<FailureCategory> parseFailureLine(std::string_view line) {
    line = trimmed(line);
    if (!line.starts_with(Prefix))
        return std::nullopt;
    const std::string_view key = trimmed(line.substr(Prefix.size()));
    for (const auto& [known, category] : Keys)
        if (key == known && category != FailureCategory::None)
            return category;
    return FailureCategory::Internal;
}

std::string_view failureKey(FailureCategory category) {
    for (const auto& [key, known] : Keys)
        if (known == category)
            return key;
    return "internal";
}

} // namespace engine
