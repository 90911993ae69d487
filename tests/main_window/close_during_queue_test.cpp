// A queue's run that ends while the close question is open: nothing further starts and no
// other dialog shows until the answer, and the answer is what happens. A stand-in tool that
// waits to be let go ends each run when the test says.
#include "fake_tool.h"
#include "window_fixture.h"

#include <QCoreApplication>

#include <fstream>
#include <iterator>
#include <string>

namespace main_window_test {
namespace {

using main_window::Answer;

class CloseDuringQueueTest : public WindowFixture, public testing::WithParamInterface<Answer> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        installFakeTool(m_programFolder, "record\nwait go\nexit 0\n");
        openWindow();
        m_first = emptySource(QStringLiteral("a.wav"));
        m_second = emptySource(QStringLiteral("b.wav"));
        m_services.answerDialog(QStringList{m_first, m_second});
        m_window->cmdConvertFile_Click();
        selectPreset(QStringLiteral("MPEG Layer-3 (MP3 128K)"));
    }

    QString emptySource(const QString& name) {
        const QString file = inTop(name);
        QFile created(file);
        EXPECT_TRUE(created.open(QIODevice::WriteOnly));
        return file;
    }

    // The destination the last run of the stand-in tool was given (its last argument).
    QString lastDestination() const {
        std::ifstream in(QDir(m_programFolder).filePath(QStringLiteral("arguments")).toStdString(),
                         std::ios::binary);
        const std::string all{std::istreambuf_iterator<char>(in), {}};
        const std::string withoutEnd = all.substr(0, all.size() - 1);
        return QString::fromStdString(withoutEnd.substr(withoutEnd.rfind('\0') + 1));
    }
    QString destinationOf(const char* name) const {
        return mediaFolder() + QLatin1Char('/') + QLatin1String(name);
    }

    QString m_first;
    QString m_second;
};

TEST_P(CloseDuringQueueTest, ARunEndingWhileTheQuestionIsOpenStartsNothingBeforeTheAnswer) {
    const Answer answer = GetParam();
    m_window->cmdConvertVideo_Click();
    ASSERT_TRUE(m_window->engine().running());
    ASSERT_TRUE(waitUntil([&] { return lastDestination() == destinationOf("a.mp3"); }));

    bool runEndedWhileAsked = false;
    m_services.whileOpen = [&] {
        releaseFakeTool(m_programFolder, QStringLiteral("go"));
        runEndedWhileAsked = waitUntil([&] { return !m_window->engine().running(); });
        // Whatever the end put off is handled, as the dialog's event loop would.
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        EXPECT_FALSE(m_window->engine().running());
        EXPECT_EQ(m_window->txtFile().text(), m_first);
        EXPECT_EQ(lastDestination(), destinationOf("a.mp3"));
        EXPECT_TRUE(m_services.messages.empty());
    };
    m_services.answerQuestion(answer);
    const bool closed = m_window->close();
    m_services.whileOpen = nullptr;
    ASSERT_TRUE(runEndedWhileAsked);
    ASSERT_EQ(m_services.questions.size(), 1u);
    EXPECT_EQ(m_services.questions[0].text, QStringLiteral("正在转换，确定要退出吗？"));

    if (answer == Answer::Yes) {
        EXPECT_TRUE(closed);
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        EXPECT_EQ(lastDestination(), destinationOf("a.mp3"));
        EXPECT_TRUE(toolsRunningFromHere().empty());
        EXPECT_TRUE(m_services.messages.empty());
        EXPECT_TRUE(m_services.notifications.empty());
        return;
    }
    // No: the queue goes on with the second file, to its end.
    EXPECT_FALSE(closed);
    ASSERT_TRUE(waitUntil([&] {
        return lastDestination() == destinationOf("b.mp3") && !m_window->engine().running() &&
               look() == FinishedLook;
    }));
    EXPECT_EQ(m_window->txtFile().text(), m_second);
    EXPECT_EQ(status(), QStringLiteral("解码完成......."));
    EXPECT_EQ(m_window->windowTitle(), main_window::ProgramTitle);
    EXPECT_TRUE(m_services.messages.empty());
    EXPECT_EQ(m_services.questions.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseDuringQueueTest, testing::Values(Answer::Yes, Answer::No),
                         [](const auto& each) {
                             return std::string(each.param == Answer::Yes ? "Yes" : "No");
                         });

} // namespace
} // namespace main_window_test
