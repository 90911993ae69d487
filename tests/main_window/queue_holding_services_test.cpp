/*
 * Tests QueueHoldingServices, which wraps a WindowServices and a QueueController so each dialog
 * holds the queue while it is open. The scripted desktop's whileOpen hook runs in the middle of
 * the dialog: it ends the current run and runs the deferred steps, and the next file must still
 * not have started. Only after the dialog returns, and its deferred step runs, does the second
 * file start.
 */
#include "main_window/queue_holding_services.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace main_window {
namespace {

using main_window_test::ScriptedServices;

// One dialog kind: its test name and how to open it through the services.
struct DialogCase {
    const char* name;
    std::function<void(WindowServices&)> open;
};

class DialogTest : public testing::TestWithParam<DialogCase> {};

// A run that ends while any of the window's dialogs is open starts the next file only after the
// dialog has closed.
TEST_P(DialogTest, HoldsTheQueueWhileOpen) {
    const QStringList files = {QStringLiteral("/in/a.wav"), QStringLiteral("/in/b.wav")};
    ScriptedServices desktop;
    std::deque<std::function<void()>> later;
    const auto runLater = [&] {
        for (; !later.empty(); later.pop_front())
            later.front()();
    };
    QStringList started;
    // Every start succeeds, and steps put off by the queue wait in later until runLater drains
    // them.
    QueueController queue{{[&](const QString& file) {
                               started << file;
                               return StartResult::started();
                           },
                           [](const QueueEnd&) {},
                           [&](std::function<void()> step) { later.push_back(step); }}};
    QueueHoldingServices services(desktop, queue);
    queue.setFiles(files);
    queue.begin();

    bool wasOpen = false;
    desktop.whileOpen = [&] {
        wasOpen = true;
        queue.runEnded(std::nullopt);
        runLater();
        EXPECT_EQ(started, QStringList{"/in/a.wav"});
    };
    // Scripts the reply for the Question case so that dialog returns on its own.
    desktop.answerQuestion(Answer::No);
    GetParam().open(services);
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(started, QStringList{"/in/a.wav"});
    // The release after the dialog only puts the next step off, so the queue must be drained
    // before the second file starts.
    runLater();
    EXPECT_EQ(started, files);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTest,
    testing::Values(
        DialogCase{"OpenFile",
                   [](WindowServices& s) { s.chooseOpenFiles(nullptr, QStringLiteral("*"), {}); }},
        DialogCase{"Folder", [](WindowServices& s) { s.chooseFolder(nullptr, {}); }},
        DialogCase{"Message",
                   [](WindowServices& s) {
                       s.showMessage(nullptr, QStringLiteral("消息"), MessageIcon::Warning, {});
                   }},
        DialogCase{"Copyable",
                   [](WindowServices& s) {
                       s.showCopyable(nullptr, QStringLiteral("消息"), QStringLiteral("复制路径"),
                                      QStringLiteral("/out"), {});
                   }},
        DialogCase{"Question",
                   [](WindowServices& s) {
                       s.ask(nullptr, QStringLiteral("正在转换，确定要退出吗？"), false, {});
                   }}),
    [](const auto& each) { return std::string(each.param.name); });

} // namespace
} // namespace main_window
