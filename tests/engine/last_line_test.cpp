// The reason a failed run gives: the last non-blank line of the tool's output.
#include "engine/tool_output/last_line.h"
#include "engine/tool_output/line_splitter.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The output as the engine reads it: cut into lines by a splitter whose bound is larger than
// this reader's, then flushed at its end.
class SplitLastLine {
public:
    // Bytes go straight to the splitter; each line it completes reaches LastLine through the
    // callback.
    void feed(const std::string& piece) { m_lines.feed(piece.data(), piece.size()); }
    // Both must be cleared: otherwise the splitter's held unfinished line would still be flushed
    // later, and LastLine would keep its remembered text.
    void clear() {
        m_lines.clear();
        m_last.clear();
    }
    std::string textAtTheEnd() {
        // Flushing first hands on the unfinished last line, which UnfinishedLastLineCounts relies
        // on.
        m_lines.flush();
        return m_last.text();
    }

private:
    engine::LastLine m_last;
    // Declared after m_last, so m_last is built before and destroyed after the splitter whose
    // callback uses it; the fourfold bound lets over-long lines reach LastLine whole enough that
    // LastLine does its own cutting.
    engine::LineSplitter m_lines{4 * engine::LastLine::MaxLineBytes,
                                 [this](const engine::OutputLine& line) { m_last.take(line); }};
};

struct LastLineCase {
    const char* name;
    std::vector<std::string> pieces; // fed one after another
    std::string expected;
};

// For example, CarriageReturnsEndLines ends each frame at '\r', giving "frame=2"; in
// WindowsLineEnds the empty line after the final "\r\n" is skipped, leaving "b".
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
    SplitLastLine lastLine;
    for (const std::string& piece : GetParam().pieces)
        lastLine.feed(piece);
    EXPECT_EQ(lastLine.textAtTheEnd(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LastLineText, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Only a lowercase "error:" at the start followed by text is dropped, together with the blanks
// after it; the bare marker stays whole.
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
    SplitLastLine lastLine;
    lastLine.feed(line);
    std::string expected;
    // 341 whole characters are 1023 bytes; the partial 342nd character is dropped rather than left
    // as a broken sequence.
    for (int i = 0; i < 341; ++i)
        expected += "错";
    EXPECT_EQ(lastLine.textAtTheEnd(), expected);
}

TEST(LastLineText, ClearForgetsEverything) {
    SplitLastLine lastLine;
    // "old" is a finished line and "unfinished" is held in the splitter; after clear the flush has
    // nothing to hand on.
    lastLine.feed("old\nunfinished");
    lastLine.clear();
    EXPECT_EQ(lastLine.textAtTheEnd(), "");
}

} // namespace
