// The tool's progress lines, read as they come off the pipe.
#include "engine/tool_output/line_splitter.h"
#include "engine/tool_output/progress_line.h"
#include "engine/tool_output/tool_lines.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::ProgressSample;

// Each row pairs one raw line with the sample engine::parseProgressLine should give for it; when
// isProgress is false the test returns before the remaining fields are read, so those rows leave
// them zero or empty.
struct ProgressCase {
    const char* name;
    std::string line;
    bool isProgress;
    double seconds;
    std::optional<double> duration;
    std::optional<double> percent;
    std::optional<double> speed;
};

// Worked rows: "time=30 duration=120" has no percent, so it is derived as 100 * 30 / 120 = 25;
// percent=110 is held at 100; a zero duration counts as unknown, so no percent is derived from it;
// "01:00.5" reads as minutes and seconds, 60.5; the "warning: progress:" row shows that
// "progress:" must open the line, after any spaces.
const ProgressCase Cases[] = {
    {"KnownDuration", "progress: time=00:01:05.20 duration=00:10:00.00 percent=10.9 speed=2.5x",
     true, 65.2, 600.0, 10.9, 2.5},
    {"UnknownDuration", "progress: time=00:00:07.50 duration=N/A percent=N/A speed=1.0x", true, 7.5,
     std::nullopt, std::nullopt, 1.0},
    {"UnknownFieldsLeftOut", "progress: time=00:00:03.00", true, 3.0, std::nullopt, std::nullopt,
     std::nullopt},
    {"PercentWorkedOutWhenMissing", "progress: time=30 duration=120", true, 30.0, 120.0, 25.0,
     std::nullopt},
    {"OddSpacing", "  progress:time = 01:00.5\t duration=  2:00   percent =50  speed= 0.5X  ", true,
     60.5, 120.0, 50.0, 0.5},
    {"HoursCount", "progress: time=02:00:00.00 duration=04:00:00.00 percent=50.0 speed=10x", true,
     7200.0, 14400.0, 50.0, 10.0},
    {"PercentNeverPastAll", "progress: time=00:00:11.00 duration=00:00:10.00 percent=110", true,
     11.0, 10.0, 100.0, std::nullopt},
    {"ZeroDurationIsUnknown", "progress: time=00:00:01.00 duration=00:00:00.00 speed=1x", true, 1.0,
     std::nullopt, std::nullopt, 1.0},
    {"UnknownKeysIgnored", "progress: frame=12 time=00:00:02.00 fps=25", true, 2.0, std::nullopt,
     std::nullopt, std::nullopt},
    {"JunkSpeedIsUnknown", "progress: time=00:00:02.00 speed=fast", true, 2.0, std::nullopt,
     std::nullopt, std::nullopt},
    {"NoTime", "progress: duration=00:10:00.00 percent=10", false, 0, {}, {}, {}},
    {"BadTime", "progress: time=1:2:3:4 duration=00:10:00.00", false, 0, {}, {}, {}},
    {"NegativeTime", "progress: time=-00:00:01.00", false, 0, {}, {}, {}},
    {"FractionBeforeColon", "progress: time=1.5:00", false, 0, {}, {}, {}},
    {"KeyWithoutValue", "progress: time", false, 0, {}, {}, {}},
    {"OtherLine", "input: \"a.wav\" (wav, 1.00 s)", false, 0, {}, {}, {}},
    {"ProgressLaterInTheLine", "warning: progress: time=00:00:01.00", false, 0, {}, {}, {}},
    {"Empty", "", false, 0, {}, {}, {}},
};

// Presence is compared first, and ASSERT_EQ leaves only this helper when just one side has a
// value, so the dereference below never meets an empty optional.
void expectSame(const std::optional<double>& actual, const std::optional<double>& expected,
                const char* field) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << field;
    if (actual) {
        EXPECT_DOUBLE_EQ(*actual, *expected) << field;
    }
}

class ProgressLines : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressLines, AreReadField) {
    const ProgressCase& c = GetParam();
    const std::optional<ProgressSample> sample = engine::parseProgressLine(c.line);
    // The line goes into the failure message so that a failing row can be found by its text.
    ASSERT_EQ(sample.has_value(), c.isProgress) << c.line;
    // A line that is not progress has no fields to compare.
    if (!sample)
        return;
    EXPECT_DOUBLE_EQ(sample->seconds, c.seconds);
    expectSame(sample->durationSeconds, c.duration, "duration");
    expectSame(sample->percent, c.percent, "percent");
    expectSame(sample->speed, c.speed, "speed");
}

// The generator makes each row's name the test's suffix, so every name must be unique and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ProgressLines, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The lines are cut by a splitter shared with readers that keep more of a line than this one.
constexpr std::size_t SplitterBound = 4 * engine::ToolLines::MaxLineBytes;

// Pieces as reads deliver them: a line may be split anywhere, several may come at once.
struct SplitCase {
    // Pieces are fed in order, each as a separate read.
    const char* name;
    std::vector<std::string> pieces;
    // The lines expected after the last piece; these tests never flush, so an unended line is not
    // among them.
    std::vector<std::string> lines;
};

// In "UnfinishedLineWaitsForItsEnd" "second" never gets its newline and is never flushed, so only
// "first" comes out; in "CarriageReturnsAndWindowsEnds" the blank line between the two "\r\n"
// pairs does not reach the list.
const SplitCase SplitCases[] = {
    {"SplitInsideAField",
     {"progress: time=00:00:0", "1.00 speed=1x\n"},
     {"progress: time=00:00:01.00 speed=1x"}},
    {"SeveralInOneRead", {"a\nb\nc\n"}, {"a", "b", "c"}},
    {"CarriageReturnsAndWindowsEnds", {"p1\rp2\r\n\r\nlast\r"}, {"p1", "p2", "last"}},
    {"UnfinishedLineWaitsForItsEnd", {"first\nsec", "ond"}, {"first"}},
    {"ByteByByte", {"o", "k", "\n"}, {"ok"}},
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, ComeOutWhole) {
    std::vector<std::string> lines;
    // ToolLines is the second stage: the splitter's OutputLine goes to take(), and each line that
    // comes out is copied into a std::string at once, so the list owns its text.
    engine::ToolLines toolLines([&](std::string_view line) { lines.emplace_back(line); });
    // With a bound of four times MaxLineBytes the splitter can pass on a line longer than
    // ToolLines keeps, which is what the test below relies on.
    engine::LineSplitter splitter(SplitterBound,
                                  [&](const engine::OutputLine& line) { toolLines.take(line); });
    for (const std::string& piece : GetParam().pieces)
        splitter.feed(piece.data(), piece.size());
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Table, SplitLines, ::testing::ValuesIn(SplitCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SplitLines, TheUnfinishedLastLineComesOutOnFlushAndALongLineIsCut) {
    std::vector<std::string> lines;
    engine::ToolLines toolLines([&](std::string_view line) { lines.emplace_back(line); });
    engine::LineSplitter splitter(SplitterBound,
                                  [&](const engine::OutputLine& line) { toolLines.take(line); });
    // MaxLineBytes + 100 bytes with no newline: it stays buffered until the next feed ends it, and
    // then only the first MaxLineBytes reach the list.
    const std::string longLine(engine::ToolLines::MaxLineBytes + 100, 'x');
    splitter.feed(longLine.data(), longLine.size());
    // Five bytes: the newline that ends the long line, and "tail" with no end of its own.
    splitter.feed("\ntail", 5);
    // The first flush gives out "tail"; the second has nothing buffered and must add nothing,
    // which the size check of 2 confirms.
    splitter.flush();
    splitter.flush();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(engine::ToolLines::MaxLineBytes, 'x'));
    EXPECT_EQ(lines[1], "tail");
}

} // namespace
