// The engine reads back every line the contract writes for the tool.
#include "common/tool_protocol.h"
#include "engine/tool_output/failure_category.h"
#include "engine/tool_output/last_line.h"
#include "engine/tool_output/progress_line.h"
#include "engine/tool_output/source_incomplete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

namespace protocol = common::tool_protocol;

// progressLine takes microseconds, so 65,200,000 reads back as 65.2 s and 600,000,000 as 600 s;
// the percent 10.87 comes back as exactly 10.9.
TEST(ToolProtocolReading, AProgressLineGivesItsFieldsBack) {
    const std::optional<engine::ProgressSample> known =
        engine::parseProgressLine(protocol::progressLine(65'200'000, 600'000'000, 10.87, 2.5));
    ASSERT_TRUE(known);
    EXPECT_DOUBLE_EQ(known->seconds, 65.2);
    EXPECT_EQ(known->durationSeconds, 600.0);
    EXPECT_EQ(known->percent, 10.9);
    EXPECT_EQ(known->speed, 2.5);

    const std::optional<engine::ProgressSample> unknown =
        engine::parseProgressLine(protocol::progressLine(1'000'000, std::nullopt, std::nullopt, 0));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->seconds, 1.0);
    EXPECT_EQ(unknown->durationSeconds, std::nullopt);
    EXPECT_EQ(unknown->percent, std::nullopt);
}

TEST(ToolProtocolReading, TheIncompleteSourceWarningGivesBothDurations) {
    const std::optional<engine::SourceIncomplete> incomplete =
        engine::parseSourceIncompleteLine(protocol::sourceIncompleteLine(34.12, 90));
    ASSERT_TRUE(incomplete);
    EXPECT_DOUBLE_EQ(incomplete->convertedSeconds, 34.12);
    EXPECT_DOUBLE_EQ(incomplete->statedSeconds, 90);
    // A warning line of another kind is not read as the source-incomplete warning.
    EXPECT_FALSE(engine::parseSourceIncompleteLine(protocol::warningLine("other")));
}

// Each kind the tool can name reaches the engine as a category of its own, which the run's
// log names with the tool's key again.
TEST(ToolProtocolReading, EveryFailureKindBecomesItsOwnCategory) {
    // Holds the categories already produced, so two keys that map to one category fail the count
    // check.
    std::vector<engine::FailureCategory> seen;
    for (const protocol::FailureKey& entry : protocol::FailureKeys) {
        const std::optional<engine::FailureCategory> category =
            engine::parseFailureLine(protocol::failureLine(entry.kind));
        ASSERT_TRUE(category) << entry.key;
        // None and EndedUnexpectedly are kept for runs with no failure named, so no key may map to
        // them.
        EXPECT_NE(*category, engine::FailureCategory::None) << entry.key;
        EXPECT_NE(*category, engine::FailureCategory::EndedUnexpectedly) << entry.key;
        // failureKey gives back the same key, which is what the run's log prints.
        EXPECT_EQ(engine::failureKey(*category), entry.key);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), *category), 0) << entry.key;
        seen.push_back(*category);
    }
}

TEST(ToolProtocolReading, TheErrorLineGivesTheReason) {
    EXPECT_EQ(engine::failureReasonFrom(protocol::errorLine("cannot open the input")),
              "cannot open the input");
    // An error line is never a failure line, even when its text spells a failure key.
    EXPECT_FALSE(engine::parseFailureLine(protocol::errorLine("not-media")));
}

} // namespace
