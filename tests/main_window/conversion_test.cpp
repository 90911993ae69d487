// Conversions from the window with the real engine and the real tool.
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolTip>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace main_window_test {
namespace {

class ConversionTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        installTool();
        openWindow();
    }

    // A short tone as 16-bit stereo WAV, made by ffmpeg.
    QString makeWav(const QString& name, int seconds) {
        const QString file = inTop(name);
        runCommand(QStringLiteral("ffmpeg"),
                   {"-v", "error", "-y", "-f", "lavfi", "-i",
                    QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds),
                    "-ac", "2", file});
        return file;
    }

    // Waits for the run to end, collecting every status text shown on the way.
    QSet<QString> waitForTheEnd() {
        QSet<QString> seen;
        EXPECT_TRUE(waitUntil([&] {
            seen.insert(status());
            return !m_window->engine().running() && !m_window->cmdConvertStop().isEnabled();
        }));
        seen.insert(status());
        return seen;
    }

    // Converts a file that is no media to MP3, to its end, the run seeming to last `length`;
    // returns the file.
    QString convertABrokenFile(std::chrono::seconds length = std::chrono::seconds(0)) {
        const QString source = inTop(QStringLiteral("broken.wav"));
        std::ofstream(source.toStdString()) << "this is no media file";
        choose(source);
        selectPreset(QStringLiteral("MPEG Layer-3 (MP3 128K)"));
        m_window->cmdConvertVideo_Click();
        m_services.clock += length;
        waitForTheEnd();
        return source;
    }

    QString codecOf(const QString& file) {
        return QString::fromUtf8(runCommand(QStringLiteral("ffprobe"),
                                            {"-v", "error", "-show_entries", "stream=codec_name",
                                             "-of", "csv=p=0", file}))
            .trimmed();
    }

    QStringList leftoverParts() const {
        QStringList parts;
        QDirIterator files(mediaFolder(), {QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
        while (files.hasNext())
            parts << files.next();
        return parts;
    }

    // Closes every descriptor of this process that reads the tool's output pipe.
    static void closeOurEndsOfTheToolsOutput(pid_t tool) {
        const auto pipeOf = [](const std::filesystem::path& link) {
            std::error_code error;
            return std::filesystem::read_symlink(link, error).string();
        };
        const std::string toolOutput =
            pipeOf(std::filesystem::path("/proc") / std::to_string(tool) / "fd" / "1");
        ASSERT_TRUE(toolOutput.starts_with("pipe:"));
        std::vector<int> ours;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            if (pipeOf(entry.path()) == toolOutput)
                ours.push_back(std::stoi(entry.path().filename().string()));
        ASSERT_FALSE(ours.empty());
        for (int fd : ours)
            ::close(fd);
    }
};

TEST_F(ConversionTest, ConvertsAWavToMp3FromStartToFinish) {
    // Long enough for a few engine ticks before the end.
    const QString source = makeWav(QStringLiteral("tone.wav"), 120);
    choose(source);
    selectPreset(QStringLiteral("MPEG Layer-3 (MP3 128K)"));
    m_window->cmdConvertVideo_Click();
    EXPECT_EQ(look(), RunningLook);

    const QSet<QString> seen = waitForTheEnd();
    EXPECT_TRUE(seen.contains(QStringLiteral("正在解码....")));
    EXPECT_TRUE(seen.contains(QStringLiteral("正在解码.....")));
    EXPECT_EQ(status(), QStringLiteral("解码完成......."));
    EXPECT_EQ(look(), FinishedLook);
    EXPECT_FALSE(m_window->timer().enabled());

    const QString output = mediaFolder() + QStringLiteral("/tone.mp3");
    ASSERT_TRUE(QFileInfo(output).isFile());
    EXPECT_EQ(codecOf(output), QStringLiteral("mp3"));
    // Where the result went, and the caption is the title again.
    const QString tip = m_window->lblStatus().toolTip();
    const QString outputLabel = QStringLiteral("输出文件: ");
    ASSERT_TRUE(tip.startsWith(outputLabel)) << tip.toStdString();
    EXPECT_EQ(QFileInfo(tip.mid(outputLabel.size())).canonicalFilePath(),
              QFileInfo(output).canonicalFilePath());
    EXPECT_EQ(m_window->windowTitle(), main_window::ProgramTitle);
    EXPECT_TRUE(leftoverParts().isEmpty());
    // The folder button shows the new file in its folder; a short run tells the desktop nothing.
    m_window->cmdConvertSave_Click();
    EXPECT_EQ(m_services.selected,
              QStringList{m_window->outputFolder() + QStringLiteral("tone.mp3")});
    EXPECT_EQ(m_services.opened, QStringList{m_window->outputFolder()});
    EXPECT_TRUE(m_services.notifications.empty());

    // The next run sends only its own preset's settings: the finished run cleared the job.
    choose(source);
    selectPreset(QStringLiteral("WAVE (WAV)"));
    m_window->cmdConvertVideo_Click();
    const std::string commandLine = m_window->engine().commandLine();
    EXPECT_EQ(commandLine.find("-ab 128 -ar 44100"), std::string::npos);
    EXPECT_NE(commandLine.find("-f wav -acodec pcm_s16le -ab 128 -ar 41000 -ac 2 "),
              std::string::npos);
    // This one seems to take a while, and the window is not active: the desktop is told.
    m_services.clock += std::chrono::seconds(20);
    waitForTheEnd();
    ASSERT_EQ(m_services.notifications.size(), 1u);
    EXPECT_EQ(m_services.notifications[0].summary, QStringLiteral("转换完成"));
    EXPECT_EQ(m_services.notifications[0].body,
              QStringLiteral("已保存到 ") + m_window->outputFolder() + QStringLiteral("tone.wav"));
    EXPECT_EQ(status(), QStringLiteral("解码完成......."));
    EXPECT_EQ(codecOf(mediaFolder() + QStringLiteral("/tone.wav")), QStringLiteral("pcm_s16le"));
}

TEST_F(ConversionTest, StopInMidRunSaysStoppedAndLeavesNothingBehind) {
    // Long enough that the stop lands while the tool still works.
    const QString source = makeWav(QStringLiteral("long.wav"), 600);
    choose(source);
    selectPreset(QStringLiteral("MPEG Layer-3 (MP3 320K)"));
    // Started and stopped with the mouse, as a person does.
    m_window->show();
    QWidget& start = m_window->cmdConvertVideo().widget();
    QTest::mouseMove(&start);
    QTest::mouseClick(&start, Qt::LeftButton);
    ASSERT_EQ(look(), RunningLook);
    // The start button, now disabled, no longer holds the mouse that hovered over it.
    EXPECT_NE(QWidget::mouseGrabber(), &start);
    ASSERT_TRUE(waitUntil([&] { return status().startsWith(QStringLiteral("正在解码")); }));
    ASSERT_TRUE(m_window->engine().running());

    QTest::mouseMove(&m_window->cmdConvertStop().widget());
    QTest::mouseClick(&m_window->cmdConvertStop().widget(), Qt::LeftButton);
    EXPECT_TRUE(m_window->cmdConvertFile().isEnabled());
    EXPECT_FALSE(m_window->VistaProg().enable());

    waitForTheEnd();
    EXPECT_EQ(status(), QStringLiteral("已停止解码"));
    EXPECT_EQ(look(), FinishedLook);
    EXPECT_TRUE(toolsRunningFromHere().empty());
    EXPECT_TRUE(leftoverParts().isEmpty());
}

TEST_F(ConversionTest, AFailingConversionShowsTheToolsReason) {
    convertABrokenFile();
    EXPECT_TRUE(status().startsWith(QStringLiteral("解码失败: "))) << status().toStdString();
    EXPECT_GT(status().size(), QStringLiteral("解码失败: ").size());
    // A short Chinese reason in the box, the tool's own words in its tooltip.
    EXPECT_EQ(status(), QStringLiteral("解码失败: 不是媒体文件"));
    EXPECT_TRUE(m_services.notifications.empty()); // a short run
    EXPECT_TRUE(m_window->lblStatus().toolTip().contains(QStringLiteral("broken.wav")))
        << m_window->lblStatus().toolTip().toStdString();
    EXPECT_EQ(m_window->windowTitle(), main_window::ProgramTitle);
    EXPECT_EQ(look(), FinishedLook);
    EXPECT_FALSE(QFileInfo::exists(mediaFolder() + QStringLiteral("/broken.mp3")));
    EXPECT_TRUE(leftoverParts().isEmpty());
}

// A long failed run is told to the desktop with its short reason, unless the window is active.
TEST_F(ConversionTest, ALongFailedRunIsNotifiedOnlyWhileTheWindowIsNotActive) {
    convertABrokenFile(std::chrono::seconds(30));
    ASSERT_EQ(m_services.notifications.size(), 1u);
    EXPECT_EQ(m_services.notifications[0].summary, QStringLiteral("转换失败"));
    EXPECT_EQ(m_services.notifications[0].body, QStringLiteral("broken.wav: 不是媒体文件"));

    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    convertABrokenFile(std::chrono::seconds(30));
    EXPECT_EQ(m_services.notifications.size(), 1u);
}

// The status box's log of a failed run: the command line, the tool's own error line and the
// outcome; "复制" puts all of it on the clipboard and "关闭" closes the dialog.
TEST_F(ConversionTest, TheLogOfAFailedRunShowsTheCommandTheToolsErrorAndTheOutcome) {
    m_window->show();
    const QString source = convertABrokenFile();
    ASSERT_EQ(m_window->logDialog(), nullptr);

    QTest::mouseDClick(&m_window->lblStatus(), Qt::LeftButton);
    main_window::LogDialog* dialog = m_window->logDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("转换日志"));
    const QString log = dialog->log();
    const QStringList lines = log.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << log.toStdString();
    EXPECT_EQ(lines.front(), QStringLiteral("Command line: ") +
                                 QString::fromStdString(m_window->engine().commandLine()));
    EXPECT_TRUE(lines.contains(QStringLiteral("error: input is not a media file this tool can "
                                              "read: ") +
                               source))
        << log.toStdString();
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("Failed (not-media): ")))
        << log.toStdString();
    EXPECT_TRUE(dialog->findChild<QPlainTextEdit*>()->isReadOnly());

    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(&dialog->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), log);
    EXPECT_EQ(dialog->copyButton().text(), QStringLiteral("复制"));
    EXPECT_EQ(dialog->closeButton().text(), QStringLiteral("关闭"));
    QTest::mouseClick(&dialog->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

// A long run tells how far it has come in the caption and in the tooltips of the status box
// and the busy bar; once it ends the caption is the title again.
TEST_F(ConversionTest, ALongRunShowsItsProgressInTheCaptionAndTheTooltips) {
    const QString source = makeWav(QStringLiteral("long.wav"), 600);
    choose(source);
    selectPreset(QStringLiteral("MPEG Layer-3 (MP3 320K)"));
    m_window->cmdConvertVideo_Click();
    const QString title = QStringLiteral(" - ") + main_window::ProgramTitle;
    ASSERT_TRUE(waitUntil([&] {
        return m_window->windowTitle().contains(QStringLiteral("% · 剩余 ")) &&
               m_window->windowTitle().endsWith(title);
    })) << m_window->windowTitle().toStdString();
    const QString statusTip = m_window->lblStatus().toolTip();
    EXPECT_TRUE(statusTip.startsWith(QStringLiteral("进度: "))) << statusTip.toStdString();
    EXPECT_TRUE(statusTip.contains(QStringLiteral("剩余时间: "))) << statusTip.toStdString();
    EXPECT_TRUE(statusTip.contains(QStringLiteral("速度: "))) << statusTip.toStdString();
    EXPECT_EQ(m_window->VistaProg().widget().toolTip(), statusTip);

    // A tooltip on show follows the run.
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QLabel& box = m_window->lblStatus();
    QCursor::setPos(box.mapToGlobal(box.rect().center()));
    QToolTip::showText(QCursor::pos(), box.toolTip(), &box);
    ASSERT_TRUE(QToolTip::isVisible());
    const QString shown = QToolTip::text();
    ASSERT_TRUE(waitUntil([&] { return QToolTip::text() != shown; }));
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("进度: ")))
        << QToolTip::text().toStdString();
    QToolTip::hideText();

    // The log, opened from the status box's context menu, follows the run to its end.
    QAction* viewLog = nullptr;
    for (QAction* action : m_window->lblStatus().actions())
        if (action->text() == QStringLiteral("查看转换日志"))
            viewLog = action;
    ASSERT_NE(viewLog, nullptr);
    EXPECT_EQ(m_window->lblStatus().contextMenuPolicy(), Qt::ActionsContextMenu);
    viewLog->trigger();
    ASSERT_NE(m_window->logDialog(), nullptr);
    EXPECT_TRUE(m_window->logDialog()->log().contains(QStringLiteral("\nprogress: ")))
        << m_window->logDialog()->log().toStdString();
    EXPECT_TRUE(m_window->logDialog()->log().endsWith(QStringLiteral("\nRunning\n")));

    m_window->cmdConvertStop_Click();
    waitForTheEnd();
    EXPECT_TRUE(m_window->logDialog()->log().endsWith(QStringLiteral("\nStopped\n")));
    EXPECT_EQ(status(), QStringLiteral("已停止解码"));
    EXPECT_EQ(m_window->windowTitle(), main_window::ProgramTitle);
    EXPECT_TRUE(m_window->VistaProg().widget().toolTip().isEmpty());
}

// Closing the window during a run asks first; no keeps the run. Yes releases the engine without
// stopping the tool. When the program then ends, its end of the pipe closes and the tool ends by
// itself, leaving no part file.
TEST_F(ConversionTest, ClosingTheWindowDuringARunAsksThenLeavesTheToolToEndByItself) {
    const QString source = makeWav(QStringLiteral("long.wav"), 600);
    choose(source);
    selectPreset(QStringLiteral("MPEG Layer-3 (MP3 320K)"));
    m_window->show();
    m_window->cmdConvertVideo_Click();
    ASSERT_TRUE(waitUntil([&] { return status().startsWith(QStringLiteral("正在解码")); }));
    const std::vector<pid_t> tools = toolsRunningFromHere();
    ASSERT_EQ(tools.size(), 1u);
    const pid_t tool = tools.front();

    m_services.answerQuestion(main_window::Answer::No);
    EXPECT_FALSE(m_window->close());
    ASSERT_EQ(m_services.questions.size(), 1u);
    EXPECT_EQ(m_services.questions[0].text, QStringLiteral("正在转换，确定要退出吗？"));
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_window->engine().running());
    const QString before = status();
    ASSERT_TRUE(waitUntil([&] { return status() != before; })); // the run goes on
    EXPECT_EQ(toolsRunningFromHere(), tools);

    m_services.answerQuestion(main_window::Answer::Yes);
    EXPECT_TRUE(m_window->close());
    EXPECT_EQ(m_services.questions.size(), 2u);
    m_window.reset();
    EXPECT_EQ(toolsRunningFromHere(), tools); // not stopped

    // What the program's end does to its descriptors, done here for the test process.
    closeOurEndsOfTheToolsOutput(tool);
    int exitStatus = 0;
    EXPECT_TRUE(waitUntil([&] { return ::waitpid(tool, &exitStatus, WNOHANG) == tool; }));
    EXPECT_TRUE(leftoverParts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(mediaFolder() + QStringLiteral("/long.mp3")));
}

// Three files in one start: each converted as a single start would, the broken one listed at
// the end with its reason.
TEST_F(ConversionTest, AQueueConvertsEachFileAndListsTheOneThatFailed) {
    const QString first = makeWav(QStringLiteral("一 first.wav"), 20);
    const QString broken = inTop(QStringLiteral("broken.wav"));
    std::ofstream(broken.toStdString()) << "this is no media file";
    const QString last = makeWav(QStringLiteral("last.wav"), 20);
    m_services.answerDialog(QStringList{first, broken, last});
    m_window->cmdConvertFile_Click();
    selectPreset(QStringLiteral("MPEG Layer-3 (MP3 128K)"));
    m_window->cmdConvertVideo_Click();
    m_services.clock += std::chrono::seconds(30); // long enough to be told, once, at its end
    EXPECT_EQ(look(), RunningLook);
    EXPECT_FALSE(m_window->cmbConvert().isEnabled());

    QSet<QString> captions, shown;
    bool listEnabledDuringARun = false;
    ASSERT_TRUE(waitUntil([&] {
        captions.insert(m_window->windowTitle());
        shown.insert(m_window->txtFile().text());
        if (m_window->engine().running() && m_window->cmbConvert().isEnabled())
            listEnabledDuringARun = true;
        return !m_services.messages.empty();
    }));
    EXPECT_FALSE(listEnabledDuringARun);
    for (const char* place : {"1/3 - Brevox 媒体转换器", "3/3 - Brevox 媒体转换器"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(place))) << place;
    EXPECT_TRUE(shown.contains(first));
    EXPECT_TRUE(shown.contains(last));

    ASSERT_EQ(m_services.messages.size(), 1u);
    const QString summary = m_services.messages[0].text;
    EXPECT_TRUE(summary.startsWith(QStringLiteral("以下文件转换失败：\r\n") + broken +
                                   QStringLiteral("：")))
        << summary.toStdString();
    EXPECT_FALSE(summary.contains(first));
    EXPECT_FALSE(summary.contains(last));
    EXPECT_EQ(m_services.messages[0].icon, main_window::MessageIcon::Warning);
    ASSERT_EQ(m_services.notifications.size(), 1u);
    EXPECT_EQ(m_services.notifications[0].body, QStringLiteral("3 个文件中有 1 个转换失败"));

    EXPECT_EQ(codecOf(mediaFolder() + QStringLiteral("/一 first.mp3")), QStringLiteral("mp3"));
    EXPECT_EQ(codecOf(mediaFolder() + QStringLiteral("/last.mp3")), QStringLiteral("mp3"));
    EXPECT_FALSE(QFileInfo::exists(mediaFolder() + QStringLiteral("/broken.mp3")));
    EXPECT_TRUE(leftoverParts().isEmpty());
    EXPECT_EQ(status(), QStringLiteral("解码完成......."));
    EXPECT_EQ(look(), FinishedLook);
    EXPECT_TRUE(m_window->cmbConvert().isEnabled());
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Brevox 媒体转换器"));
}

// Stop (here with its shortcut) ends the run and the queue: no further file starts.
TEST_F(ConversionTest, StopInMidQueueEndsTheQueue) {
    const QString first = makeWav(QStringLiteral("long.wav"), 600);
    const QString second = makeWav(QStringLiteral("second.wav"), 2);
    m_services.answerDialog(QStringList{first, second});
    m_window->cmdConvertFile_Click();
    selectPreset(QStringLiteral("MPEG Layer-3 (MP3 320K)"));
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    m_window->cmdConvertVideo_Click();
    ASSERT_TRUE(waitUntil([&] { return status().startsWith(QStringLiteral("正在解码")); }));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("1/2 - Brevox 媒体转换器"));

    QTest::keyClick(m_window.get(), Qt::Key_T, Qt::AltModifier);
    waitForTheEnd();
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), QStringLiteral("已停止解码"));
    EXPECT_EQ(look(), FinishedLook);
    EXPECT_EQ(m_window->txtFile().text(), first);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Brevox 媒体转换器"));
    EXPECT_TRUE(m_window->cmbConvert().isEnabled());
    EXPECT_TRUE(m_services.messages.empty());
    EXPECT_FALSE(QFileInfo::exists(mediaFolder() + QStringLiteral("/second.mp3")));
    EXPECT_TRUE(toolsRunningFromHere().empty());
    EXPECT_TRUE(leftoverParts().isEmpty());
}

} // namespace
} // namespace main_window_test
