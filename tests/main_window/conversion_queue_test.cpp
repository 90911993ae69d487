/*
 * Checks ConversionQueue without a window. It walks a list of files in order and gives each a
 * "k/n" position, and stop() ends the pass and empties the list. It keeps a failure reason for the
 * current file and builds a summary that escapes control characters. It also answers mayReplace,
 * where an answer for all covers only the rest of its own pass.
 */
#include "main_window/conversion_queue.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace main_window {
namespace {

// A plain name, one with a space and one with non-ASCII letters, so the order and the summary keep
// each name exactly as given.
const QStringList ThreeFiles = {QStringLiteral("/in/a.wav"), QStringLiteral("/in/b b.wav"),
                                QStringLiteral("/in/歌曲.wav")};

TEST(ConversionQueueTest, WalksTheFilesInOrderWithTheirPositions) {
    ConversionQueue queue;
    EXPECT_FALSE(queue.holdsSeveral());
    queue.setFiles(ThreeFiles);
    EXPECT_TRUE(queue.holdsSeveral());
    EXPECT_FALSE(queue.active());

    queue.begin();
    QStringList seen, positions;
    // The loop reads current() before the first advance(). The last advance() returns false and
    // leaves the queue inactive.
    do {
        ASSERT_TRUE(queue.active());
        seen << queue.current();
        positions << queue.position();
    } while (queue.advance());
    EXPECT_EQ(seen, ThreeFiles);
    EXPECT_EQ(positions, (QStringList{"1/3", "2/3", "3/3"}));
    EXPECT_FALSE(queue.active());
    EXPECT_FALSE(queue.advance());
}

TEST(ConversionQueueTest, StopEndsThePassAndForgetsTheFiles) {
    ConversionQueue queue;
    queue.setFiles(ThreeFiles);
    queue.begin();
    queue.stop();
    EXPECT_FALSE(queue.active());
    EXPECT_FALSE(queue.advance());
    EXPECT_FALSE(queue.holdsSeveral());
    queue.begin(); // nothing left to begin with
    EXPECT_FALSE(queue.active());
}

TEST(ConversionQueueTest, TheSummaryListsEachFailedFileWithItsReason) {
    ConversionQueue queue;
    queue.setFiles(ThreeFiles);
    queue.begin();
    EXPECT_TRUE(queue.failureSummary().isEmpty());
    // A failure belongs to the current file. After one advance that is "/in/b b.wav", so the
    // summary lists the second and third files and never the first.
    queue.advance();
    queue.recordFailure(QStringLiteral("不是媒体文件"));
    queue.advance();
    queue.recordFailure(QStringLiteral("磁盘已满"));
    EXPECT_FALSE(queue.advance());
    EXPECT_EQ(queue.failureSummary(),
              QStringLiteral("以下文件转换失败：\r\n/in/b b.wav：不是媒体文件"
                             "\r\n/in/歌曲.wav：磁盘已满"));
    // A new pass starts with no failures.
    queue.begin();
    EXPECT_TRUE(queue.failures().empty());

    // A line break or escape in a name cannot break or colour the list.
    queue.setFiles({QStringLiteral("/in/a\nb.wav"), QStringLiteral("/in/\x1b[31mc.wav")});
    queue.begin();
    queue.recordFailure(QStringLiteral("不是媒体文件"));
    queue.advance();
    queue.recordFailure(QStringLiteral("不是媒体文件"));
    EXPECT_EQ(queue.failureSummary(),
              QStringLiteral("以下文件转换失败：\r\n/in/a\\x0Ab.wav：不是媒体文件"
                             "\r\n/in/\\x1B[31mc.wav：不是媒体文件"));
}

struct ReplaceCase {
    const char* name;
    // answers go to the questions in order; decisions holds mayReplace's result for each of the
    // three files.
    std::vector<Answer> answers; // given to the questions, in order
    std::vector<bool> decisions; // for the three files
    int questions;               // how many were asked
};

class ReplaceTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTest, AnAnswerForAllCoversTheRestOfThePass) {
    ConversionQueue queue;
    queue.setFiles(ThreeFiles);
    std::deque<Answer> answers(GetParam().answers.begin(), GetParam().answers.end());
    int asked = 0;
    // Each call counts as one question asked and hands out the next scripted answer.
    const auto ask = [&] {
        ++asked;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    };
    // Two passes: an answer for all lasts for its own pass only.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        queue.setFiles(ThreeFiles);
        queue.begin();
        // The answers are reloaded each pass, so the second pass must ask again.
        answers.assign(GetParam().answers.begin(), GetParam().answers.end());
        asked = 0;
        std::vector<bool> decisions;
        do
            decisions.push_back(queue.mayReplace(ask));
        while (queue.advance());
        EXPECT_EQ(decisions, GetParam().decisions);
        EXPECT_EQ(asked, GetParam().questions);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReplaceTest,
    testing::Values(
        ReplaceCase{"EachAsked", {Answer::Yes, Answer::No, Answer::Yes}, {true, false, true}, 3},
        ReplaceCase{"ReplaceAll", {Answer::No, Answer::YesToAll}, {false, true, true}, 2},
        ReplaceCase{"SkipAll", {Answer::NoToAll}, {false, false, false}, 1}),
    [](const auto& each) { return std::string(each.param.name); });

} // namespace
} // namespace main_window
