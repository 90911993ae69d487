// The reason a failed run gives: the last non-blank line of the tool's output.
#include "engine/last_line.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

struct LastLineCase {
    const char* name;
    std::vector<std::string> pieces; // fed one after another
    std::string expected;
};

const LastLineCase Cases[] = {
    {"Nothing", {}, ""},
    {"OneLine", {"only line\n"}, "only line"},
    {"BlankLinesAfterAreSkipped", {"reason\n", "\n  \n\t\n"}, "reason"},
    {"UnfinishedLastLineCounts", {"first\n", "second"}, "second"},
    {"LineSplitAcrossReads", {"Error: can", "not open\n"}, "Error: cannot open"},
    {"CarriageReturnsEndLines", {"frame=1\rframe=2\r"}, "frame=2"},
    {"WindowsLineEnds", {"a\r\nb\r\n\r\n"}, "b"},
    {"Trimmed", {"   padded reason \t\n"}, "padded reason"},
};

class LastLineText : public ::testing::TestWithParam<LastLineCase> {};

TEST_P(LastLineText, IsTheLastNonBlankLine) {
    engine::LastLine lastLine;
    for (const std::string& piece : GetParam().pieces)
        lastLine.feed(piece.data(), piece.size());
    EXPECT_EQ(lastLine.text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LastLineText, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FailureReason, DropsTheToolsErrorMarkerOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"error: cannot open the input", "cannot open the input"},
        {"error:   padded", "padded"},
        {"error:", "error:"},
        {"Error: other casing stays", "Error: other casing stays"},
        {"warning: error: not a marker", "warning: error: not a marker"},
        {"plain reason", "plain reason"},
        {"", ""},
    };
    for (const auto& [line, reason] : cases)
        EXPECT_EQ(engine::failureReasonFrom(line), reason) << line;
}

TEST(LastLineText, AVeryLongLineIsCutOnACharacterBoundary) {
    // 3-byte characters: 1024 bytes end one byte into the 342nd character.
    std::string line;
    for (int i = 0; i < 400; ++i)
        line += "错";
    line += "\n";
    engine::LastLine lastLine;
    lastLine.feed(line.data(), line.size());
    std::string expected;
    for (int i = 0; i < 341; ++i)
        expected += "错";
    EXPECT_EQ(lastLine.text(), expected);
}

TEST(LastLineText, ClearForgetsEverything) {
    engine::LastLine lastLine;
    const std::string text = "old\nunfinished";
    lastLine.feed(text.data(), text.size());
    lastLine.clear();
    EXPECT_EQ(lastLine.text(), "");
}

} // namespace
