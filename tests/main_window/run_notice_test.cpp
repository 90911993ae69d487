// The desktop notification at the end of a run: when there is one, and what it says.
#include "main_window/run_notice.h"

#include <gtest/gtest.h>

namespace {

using engine::FailureCategory;
using engine::RunOutcome;
using main_window::RunNotice;
using namespace std::chrono_literals;

struct NoticeCase {
    const char* name;
    RunOutcome outcome;
    std::chrono::duration<double> length;
    bool windowActive;
    std::optional<RunNotice> expected;
};

// The table fixes the rules for a single run. Ten seconds is enough for a notice but 9.9 is not,
// so the limit is inclusive. An active window suppresses even a 600-second run. A run stopped by
// the user never gets one. A success names the destination path, and a failure names only the
// source's file name with its category text.
TEST(RunNotice, OnlyALongRunThatEndsWhileTheWindowIsNotActive) {
    const RunNotice done{QStringLiteral("转换完成"),
                         QStringLiteral("已保存到 /videos/Media/a.mp3")};
    const RunNotice failed{QStringLiteral("转换失败"), QStringLiteral("a b.wav: 不是媒体文件")};
    // Each row differs from its neighbour in one input, so a failing row points at the rule it
    // breaks.
    const NoticeCase cases[] = {
        {"long success, window elsewhere", RunOutcome::Succeeded, 25s, false, done},
        {"just long enough", RunOutcome::Succeeded, 10s, false, done},
        {"a little too short", RunOutcome::Succeeded, 9.9s, false, std::nullopt},
        {"window active", RunOutcome::Succeeded, 600s, true, std::nullopt},
        {"long failure", RunOutcome::Failed, 30s, false, failed},
        {"short failure", RunOutcome::Failed, 2s, false, std::nullopt},
        {"stopped by the user", RunOutcome::Stopped, 60s, false, std::nullopt},
    };
    for (const NoticeCase& c : cases) {
        // The trace names the failing row, since all rows run inside one test.
        SCOPED_TRACE(c.name);
        // Only failed rows pass a real category (NotMedia), and the others pass None, which is
        // what the failure text in the expected notice relies on.
        EXPECT_EQ(main_window::runNotice(c.outcome, c.length, c.windowActive,
                                         QStringLiteral("/music/a b.wav"),
                                         QStringLiteral("/videos/Media/a.mp3"),
                                         c.outcome == RunOutcome::Failed ? FailureCategory::NotMedia
                                                                         : FailureCategory::None),
                  c.expected);
    }
}

// queueNotice takes the file count, the failure count, the length and whether the window is
// active. No failures gives the "完成" title, and any failure gives "结束" with both counts. An active
// window or a 5-second queue gives no notice, the same limits as a single run.
TEST(RunNotice, AQueueTellsHowManyOfItsFilesConvertedOnTheSameTerms) {
    EXPECT_EQ(main_window::queueNotice(3, 0, 40s, false),
              (RunNotice{QStringLiteral("批量转换完成"), QStringLiteral("3 个文件已全部转换")}));
    EXPECT_EQ(
        main_window::queueNotice(5, 2, 40s, false),
        (RunNotice{QStringLiteral("批量转换结束"), QStringLiteral("5 个文件中有 2 个转换失败")}));
    EXPECT_EQ(main_window::queueNotice(5, 2, 40s, true), std::nullopt);
    EXPECT_EQ(main_window::queueNotice(5, 0, 5s, false), std::nullopt);
}

} // namespace
