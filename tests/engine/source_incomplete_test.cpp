// The tool's warning that its source ended well before the duration it states.
#include "engine/tool_output/source_incomplete.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// A row expects converted and stated seconds, or both empty when the line must be rejected.
struct IncompleteCase {
    const char* name;
    std::string line;
    std::optional<double> converted;
    std::optional<double> stated;
};

// Fields may come in any order with loose spacing, values may be seconds or clock times
// (00:01:00.5 is 60.5, 1:00:00 is 3600), and extra fields are ignored; a longer kind, a missing
// field, a negative or non-numeric value, or a prefix other than "warning:" rejects the line.
const IncompleteCase Cases[] = {
    {"AsPrinted", "warning: source-incomplete converted=34.12 stated=90.00", 34.12, 90.0},
    {"FieldsInAnyOrder", "warning: source-incomplete stated=90.00 converted=0.00", 0.0, 90.0},
    {"OddSpacing", "  warning:source-incomplete \tconverted=1.5   stated=7200 ", 1.5, 7200.0},
    {"ClockTimes", "warning: source-incomplete converted=00:01:00.5 stated=1:00:00", 60.5, 3600.0},
    {"UnknownFieldsIgnored", "warning: source-incomplete converted=1 stated=2 bytes=10", 1.0, 2.0},
    {"AnotherWarning", "warning: 3 damaged packets of the input were skipped", {}, {}},
    {"LongerKind", "warning: source-incomplete-ish converted=1 stated=2", {}, {}},
    {"NoStated", "warning: source-incomplete converted=34.12", {}, {}},
    {"NegativeTime", "warning: source-incomplete converted=-1 stated=2", {}, {}},
    {"NotANumber", "warning: source-incomplete converted=abc stated=2", {}, {}},
    {"FieldWithoutValue", "warning: source-incomplete converted stated=2", {}, {}},
    {"NotAWarning", "library: source-incomplete converted=1 stated=2", {}, {}},
};

class SourceIncompleteLines : public ::testing::TestWithParam<IncompleteCase> {};

TEST_P(SourceIncompleteLines, AreRead) {
    const IncompleteCase& c = GetParam();
    const std::optional<engine::SourceIncomplete> read = engine::parseSourceIncompleteLine(c.line);
    // An empty converted marks a line the parser must reject; stated is only compared when the
    // line is read.
    ASSERT_EQ(read.has_value(), c.converted.has_value()) << c.line;
    if (read) {
        EXPECT_DOUBLE_EQ(read->convertedSeconds, *c.converted);
        EXPECT_DOUBLE_EQ(read->statedSeconds, *c.stated);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SourceIncompleteLines, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
