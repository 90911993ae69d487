// The tool's output cut into lines once, for every reader of it.
#include "engine/tool_output/announced_file.h"
#include "engine/tool_output/last_line.h"
#include "engine/tool_output/line_splitter.h"
#include "engine/tool_output/tool_lines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds its own copy of the text so the line outlives the callback; the defaults make {"abc"} in
// the tables an ordinary whole line that is neither cut nor unfinished.
struct Line {
    std::string text;
    bool cut = false;
    bool ended = true;
    friend bool operator==(const Line&, const Line&) = default;
    // Lets gtest print mismatched lines readably, with their cut and unfinished flags.
    friend std::ostream& operator<<(std::ostream& out, const Line& line) {
        return out << '"' << line.text << '"' << (line.cut ? " cut" : "")
                   << (line.ended ? "" : " unfinished");
    }
};

// Fed piece by piece, then flushed as at the end of the output; the bound is 8 bytes.
struct SplitCase {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<Line> lines;
};

// For example, "p1\rp2\r\n" gives p1, p2 and an empty line, because the splitter treats '\r' and
// then '\n' as two ends; in OverLongAcrossReads the first 8 bytes are handed on cut, the rest up
// to the line feed is dropped, and "next" arrives whole.
const SplitCase SplitCases[] = {
    {"Nothing", {}, {}},
    {"OneLine", {"abc\n"}, {{"abc"}}},
    {"SplitAcrossReads", {"ab", "c\nd", "e\n"}, {{"abc"}, {"de"}}},
    {"ByteByByte", {"o", "k", "\n"}, {{"ok"}}},
    {"CarriageReturnsAndWindowsEnds", {"p1\rp2\r\n"}, {{"p1"}, {"p2"}, {""}}},
    {"EmptyLinesAreHandedOn", {"\n\n"}, {{""}, {""}}},
    {"ExactlyTheBound", {"12345678\n"}, {{"12345678"}}},
    {"OneByteOverTheBound", {"123456789\n"}, {{"12345678", true}}},
    {"OverLongAcrossReads", {"12345", "6789ab", "c\nnext\n"}, {{"12345678", true}, {"next"}}},
    {"CutEndsWithItsLine", {"123456789\nab\n"}, {{"12345678", true}, {"ab"}}},
    {"UnfinishedAtTheEnd", {"a\nrest"}, {{"a"}, {"rest", false, false}}},
    {"UnfinishedOverLong", {"1234", "56789abc"}, {{"12345678", true, false}}},
};

class SplitOutput : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitOutput, HandsOnEachLineWithItsCutAndEnd) {
    std::vector<Line> lines;
    engine::LineSplitter splitter(8, [&](const engine::OutputLine& line) {
        lines.push_back({std::string(line.text), line.cut, line.ended});
    });
    for (const std::string& piece : GetParam().pieces)
        splitter.feed(piece.data(), piece.size());
    splitter.flush();
    // A second flush must hand on nothing more.
    splitter.flush();
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Table, SplitOutput, testing::ValuesIn(SplitCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SplitOutput, ClearForgetsTheUnfinishedLine) {
    std::vector<std::string> lines;
    engine::LineSplitter splitter(
        8, [&](const engine::OutputLine& line) { lines.emplace_back(line.text); });
    // Twelve bytes against a bound of 8, with no line end: nothing is handed on yet, because a cut
    // line is only handed on at its end.
    splitter.feed("123456789abc", 12);
    splitter.clear();
    splitter.flush();
    EXPECT_EQ(lines, std::vector<std::string>{});
    // After clear, "x\n" starts a fresh line instead of finishing the discarded one.
    splitter.feed("x\n", 2);
    EXPECT_EQ(lines, std::vector<std::string>{"x"});
}

TEST(SplitOutput, AReaderWithASmallerBoundKeepsTheBeginning) {
    struct Case {
        Line line;
        std::size_t bound;
        Line kept;
    };
    // keptTo keeps the first bound bytes and sets cut only if it dropped some, while an existing
    // cut or unfinished flag carries over; "abcd" at 4 fits exactly, so it stays uncut.
    const Case cases[] = {
        {{"abcdef"}, 4, {"abcd", true}},
        {{"abcd"}, 4, {"abcd"}},
        {{"ab", true}, 4, {"ab", true}},
        {{"abcdef", false, false}, 10, {"abcdef", false, false}},
        {{"abcdef", true, false}, 2, {"ab", true, false}},
    };
    for (const Case& c : cases) {
        const engine::OutputLine kept =
            engine::OutputLine{c.line.text, c.line.cut, c.line.ended}.keptTo(c.bound);
        EXPECT_EQ((Line{std::string(kept.text), kept.cut, kept.ended}), c.kept) << c.line;
    }
}

// The readers through one splitter bounded at the largest of their bounds, as the engine
// reads the tool's output: lines across reads, and lines just within and just beyond each
// reader's bound.
TEST(SplitOutput, EachReaderThroughOneSplitterKeepsLinesToItsOwnBound) {
    // Builds a line of the given number of copies of one byte.
    const auto line = [](std::size_t bytes, char c) { return std::string(bytes, c); };
    struct Case {
        std::vector<std::string> pieces;
        std::string lastLine;
        std::vector<std::string> toolLines;
    };
    // The expectations show LastLine keeping 1024 bytes and ToolLines 4096: 1025 b's reach
    // ToolLines whole but LastLine cut. ToolLines also keeps the unfinished "  last  " untrimmed,
    // drops the empty line from "\n \n" and keeps " ".
    const Case cases[] = {
        {{"first\nsec", "ond\n", "  last  "}, "last", {"first", "second", "  last  "}},
        {{line(1024, 'a') + "\n", line(1025, 'b') + "\n"},
         line(1024, 'b'),
         {line(1024, 'a'), line(1025, 'b')}},
        {{line(1000, 'c'), line(100, 'd') + "\r\n", line(4096, 'e') + "\n", line(4097, 'f')},
         line(1024, 'f'),
         {line(1000, 'c') + line(100, 'd'), line(4096, 'e'), line(4096, 'f')}},
        {{line(20000, 'g'), "\n", "tail\n", "\n \n"}, "tail", {line(4096, 'g'), "tail", " "}},
        // The last line's bound falls inside the final character, which it then drops whole.
        {{"错" + line(1020, 'h') + "错错\n"},
         "错" + line(1020, 'h'),
         {"错" + line(1020, 'h') + "错错"}},
    };
    for (const Case& c : cases) {
        engine::LastLine lastLine;
        std::vector<std::string> toolLines;
        engine::ToolLines toolLinesReader([&](std::string_view l) { toolLines.emplace_back(l); });
        // A single splitter at the largest bound gives every reader at least its own bound, and
        // each reader then trims to its own.
        engine::LineSplitter shared(
            std::max({engine::LastLine::MaxLineBytes, engine::AnnouncedFile::MaxLineBytes,
                      engine::ToolLines::MaxLineBytes}),
            [&](const engine::OutputLine& l) {
                lastLine.take(l);
                toolLinesReader.take(l);
            });
        for (const std::string& piece : c.pieces)
            shared.feed(piece.data(), piece.size());
        shared.flush();

        // The first 20 bytes of the first piece tell the cases apart in a failure message.
        EXPECT_EQ(lastLine.text(), c.lastLine) << c.pieces.front().substr(0, 20);
        EXPECT_EQ(toolLines, c.toolLines) << c.pieces.front().substr(0, 20);
    }
}

// Only a whole announcement names the file to remove: not one left unfinished at the end.
TEST(SplitOutput, AnAnnouncementCountsOnlyOnAWholeLine) {
    const fs::path folder = fs::path(testing::TempDir()) / "line_splitter_announcement";
    fs::create_directories(folder);
    const fs::path file = folder / "out.part";
    // The same announcement is fed once without and once with its line feed; only the finished one
    // lets removeFrom delete the file.
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "ended" : "unfinished");
        // The file is rewritten on each pass because the finished pass expects it to be removed.
        std::ofstream(file) << "partial";
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        // Same format as the fake tool's announce line, naming the device and inode that stat
        // reports for the file.
        const std::string announcement = "temporary: \"" + file.string() + "\" (device " +
                                         std::to_string(status.st_dev) + ", inode " +
                                         std::to_string(status.st_ino) + ")" + (ended ? "\n" : "");
        engine::AnnouncedFile announced;
        engine::LineSplitter splitter(engine::AnnouncedFile::MaxLineBytes,
                                      [&](const engine::OutputLine& l) { announced.take(l); });
        splitter.feed(announcement.data(), announcement.size());
        splitter.flush();
        announced.removeFrom(folder);
        EXPECT_EQ(fs::exists(file), !ended);
    }
    fs::remove_all(folder);
}

} // namespace
