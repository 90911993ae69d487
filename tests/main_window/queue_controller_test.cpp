#include "main_window/queue_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace main_window {
namespace {

const QStringList ThreeFiles = {QStringLiteral("/in/a.wav"), QStringLiteral("/in/b.wav"),
                                QStringLiteral("/in/c.wav")};

// A queue over the window's steps as a script: each file's start result (a start by default),
// the files started, the ends shown, and the steps put off until the current event is over.
class Harness {
public:
    Harness() { queue.setFiles(ThreeFiles); }

    void runLaterSteps() {
        while (!later.empty()) {
            const std::function<void()> step = later.front();
            later.pop_front();
            step();
        }
    }

    std::map<QString, StartResult> results;
    QStringList started;
    std::vector<QueueEnd> ends;
    std::deque<std::function<void()>> later;
    QueueController queue{{[this](const QString& file) {
                               started << file;
                               const auto result = results.find(file);
                               return result == results.end() ? StartResult::started()
                                                              : result->second;
                           },
                           [this](const QueueEnd& end) { ends.push_back(end); },
                           [this](std::function<void()> step) { later.push_back(step); }}};
};

struct PassCase {
    const char* name;
    std::map<QString, StartResult> results;
    std::map<QString, QString> runFailures; // files whose run ended failed, with the reason
    QStringList started;
    std::size_t failed;
    QString summary;
};

class PassTest : public testing::TestWithParam<PassCase> {};

// Each start's result and each run's end, as values, decide what is tried next and what the
// summary lists.
TEST_P(PassTest, EachResultDecidesWhatComesNext) {
    const PassCase& pass = GetParam();
    Harness h;
    h.results = pass.results;
    h.queue.begin();
    while (h.queue.active()) {
        ASSERT_FALSE(h.started.isEmpty());
        const auto failed = pass.runFailures.find(h.started.back());
        h.queue.runEnded(failed == pass.runFailures.end() ? std::nullopt
                                                          : std::optional(failed->second));
        h.runLaterSteps();
    }
    EXPECT_EQ(h.started, pass.started);
    ASSERT_EQ(h.ends.size(), 1u);
    EXPECT_EQ(h.ends[0].files, 3);
    EXPECT_EQ(h.ends[0].failureSummary, pass.summary);
    EXPECT_EQ(h.ends[0].failed, pass.failed);
    EXPECT_FALSE(h.queue.holdsSeveral()); // the files are forgotten at the end
}

INSTANTIATE_TEST_SUITE_P(
    Results, PassTest,
    testing::Values(PassCase{"AllConvert", {}, {}, ThreeFiles, 0, {}},
                    PassCase{"ARunFails",
                             {},
                             {{"/in/b.wav", "磁盘已满"}},
                             ThreeFiles,
                             1,
                             "以下文件转换失败：\r\n/in/b.wav：磁盘已满"},
                    PassCase{"StartsFailOrAreKept",
                             {{"/in/a.wav", StartResult::failed("找不到转换程序 brevox.dll")},
                              {"/in/b.wav", StartResult::kept()}},
                             {},
                             ThreeFiles,
                             1,
                             "以下文件转换失败：\r\n/in/a.wav：找不到转换程序 brevox.dll"},
                    PassCase{"NothingCanStart",
                             {{"/in/b.wav", StartResult::hopeless()}},
                             {{"/in/a.wav", "不是媒体文件"}},
                             {"/in/a.wav", "/in/b.wav"},
                             1,
                             "以下文件转换失败：\r\n/in/a.wav：不是媒体文件"}),
    [](const auto& each) { return std::string(each.param.name); });

// The end is reported from inside the engine's tick: the next file starts only afterwards.
TEST(QueueControllerTest, TheNextFileStartsOnlyAfterTheEventThatEndedTheRun) {
    Harness h;
    h.queue.begin();
    EXPECT_EQ(h.started, QStringList{"/in/a.wav"});
    h.queue.runEnded(std::nullopt);
    EXPECT_EQ(h.started.size(), 1);
    EXPECT_EQ(h.queue.position(), QStringLiteral("1/3"));
    h.runLaterSteps();
    EXPECT_EQ(h.started, (QStringList{"/in/a.wav", "/in/b.wav"}));
    EXPECT_EQ(h.queue.position(), QStringLiteral("2/3"));
}

// While a question is open a run that ends starts nothing and shows no end; the step is taken
// after the last question closes, once.
TEST(QueueControllerTest, AHeldQueueWaitsForTheLastRelease) {
    Harness h;
    h.queue.begin();
    h.queue.hold();
    h.queue.hold(); // a second dialog over the first
    h.queue.runEnded(std::nullopt);
    h.runLaterSteps();
    h.queue.release();
    h.runLaterSteps();
    EXPECT_EQ(h.started.size(), 1);
    h.queue.release();
    EXPECT_EQ(h.started.size(), 1); // not within the release either
    h.runLaterSteps();
    EXPECT_EQ(h.started, (QStringList{"/in/a.wav", "/in/b.wav"}));
    h.queue.release(); // one release too many changes nothing
    h.runLaterSteps();
    EXPECT_EQ(h.started.size(), 2);

    // The last file ends while held: the end, with its message, waits too.
    h.queue.runEnded(std::nullopt);
    h.runLaterSteps();
    h.queue.hold();
    h.queue.runEnded(QStringLiteral("不是媒体文件"));
    h.runLaterSteps();
    EXPECT_TRUE(h.ends.empty());
    EXPECT_TRUE(h.queue.active());
    h.queue.release();
    h.runLaterSteps();
    ASSERT_EQ(h.ends.size(), 1u);
    EXPECT_EQ(h.ends[0].failed, 1u);
    EXPECT_FALSE(h.queue.active());
}

// A yes to the close question stops the held queue: the step that fell due is dropped, no
// file starts and no end is shown.
TEST(QueueControllerTest, StopWhileHeldDropsTheDueStep) {
    Harness h;
    h.queue.begin();
    h.queue.hold();
    h.queue.runEnded(std::nullopt);
    h.runLaterSteps();
    h.queue.release();
    h.queue.stop();
    h.runLaterSteps();
    EXPECT_EQ(h.started.size(), 1);
    EXPECT_TRUE(h.ends.empty());
    EXPECT_FALSE(h.queue.active());
    // The end of a run after the stop is not the queue's.
    h.queue.runEnded(QStringLiteral("不是媒体文件"));
    h.runLaterSteps();
    EXPECT_EQ(h.started.size(), 1);
    EXPECT_TRUE(h.ends.empty());
}

// A question inside a start (whether to replace a file) holds and releases the queue; that
// must not start anything again from within the start.
TEST(QueueControllerTest, AQuestionInsideAStartDoesNotStartAgain) {
    std::deque<std::function<void()>> later;
    QueueController* self = nullptr;
    QStringList tried;
    StartResult result = StartResult::kept();
    QueueController queue{{[&](const QString& file) {
                               tried << file;
                               const QueueHold question(*self);
                               return result;
                           },
                           [](const QueueEnd&) {},
                           [&](std::function<void()> step) { later.push_back(step); }}};
    self = &queue;
    const auto runLater = [&] {
        for (; !later.empty(); later.pop_front())
            later.front()();
    };
    queue.setFiles(ThreeFiles);
    queue.begin();
    runLater();
    EXPECT_EQ(tried, ThreeFiles);

    tried.clear();
    result = StartResult::started();
    queue.setFiles(ThreeFiles);
    queue.begin();
    runLater();
    EXPECT_EQ(tried, QStringList{"/in/a.wav"});
    queue.runEnded(std::nullopt);
    runLater();
    EXPECT_EQ(tried, (QStringList{"/in/a.wav", "/in/b.wav"}));
}

} // namespace
} // namespace main_window
