// Files reaching the window from the command line, a drop and the dialog, and queues that need
// no tool to show their course.
#include "window_fixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace main_window_test {
namespace {

using main_window::Answer;

class FilesInTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(QDir(m_top.path()).mkpath(QStringLiteral("输入 文件")));
        openWindow();
    }

    // An empty file in the input folder.
    QString input(const QString& name) {
        const QString file = inTop(QStringLiteral("输入 文件/") + name);
        QFile created(file);
        EXPECT_TRUE(created.open(QIODevice::WriteOnly));
        return file;
    }

    // A file manager drops `urls` on the window; true if the window took the drag.
    bool drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(m_window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton,
                           Qt::NoModifier);
        dropped.ignore();
        QApplication::sendEvent(m_window.get(), &dropped);
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }
};

TEST_F(FilesInTest, CommandLineFilesAreChosenAsByTheDialog) {
    const QString song = input(QStringLiteral("我的 歌曲.wav"));
    m_window->openIncoming(main_window::filesFromArguments({QStringLiteral("我的 歌曲.wav")},
                                                           inTop(QStringLiteral("输入 文件"))));
    EXPECT_EQ(m_window->sourcePath(), song);
    EXPECT_EQ(m_window->txtFile().text(), song);
    EXPECT_EQ(m_window->destBase(), m_window->outputFolder() + QStringLiteral("我的 歌曲"));
    EXPECT_EQ(look(), FileChosenLook);
    EXPECT_TRUE(m_services.messages.empty());

    // Several form a queue shown by its first file and their count; a folder among them gives
    // its media files, and the status says how many.
    const QString second = input(QStringLiteral("b.wav"));
    m_window->openIncoming(main_window::filesFromArguments(
        {QStringLiteral("b.wav"), QStringLiteral("."), song}, inTop(QStringLiteral("输入 文件"))));
    EXPECT_EQ(m_window->txtFile().text(), second + QStringLiteral(" 等 4 个文件"));
    EXPECT_EQ(m_window->txtFile().toolTip(), QStringList({second, second, song, song}).join(u'\n'));
    EXPECT_EQ(look(), FileChosenLook);
    EXPECT_TRUE(m_services.messages.empty());
    EXPECT_EQ(status(), QStringLiteral("已从文件夹 ") + inTop(QStringLiteral("输入 文件")) +
                            QStringLiteral(" 添加 2 个文件"));
}

TEST_F(FilesInTest, DroppedLocalFilesAreChosenAndOthersRefused) {
    const QString one = input(QStringLiteral("一.wav"));
    const QString two = input(QStringLiteral("two two.flac"));
    ASSERT_TRUE(drop({QUrl::fromLocalFile(one)}));
    EXPECT_EQ(m_window->sourcePath(), one);
    EXPECT_EQ(look(), FileChosenLook);

    ASSERT_TRUE(drop({QUrl::fromLocalFile(two), QUrl::fromLocalFile(one)}));
    EXPECT_EQ(m_window->txtFile().text(), two + QStringLiteral(" 等 2 个文件"));
    EXPECT_TRUE(m_services.messages.empty());

    // A remote address is refused in a message; the folder beside it gives its files, by name.
    ASSERT_TRUE(drop({QUrl::fromLocalFile(inTop(QStringLiteral("输入 文件"))),
                      QUrl(QStringLiteral("https://example.org/clip.mp4"))}));
    ASSERT_EQ(m_services.messages.size(), 1u);
    EXPECT_EQ(m_services.messages[0].text,
              QStringLiteral("以下项目无法打开（只能打开本机上的文件）：\r\n不是本机文件："
                             "https://example.org/clip.mp4"));
    EXPECT_EQ(m_window->txtFile().text(), two + QStringLiteral(" 等 2 个文件"));
    EXPECT_EQ(m_window->txtFile().toolTip(), two + u'\n' + one);
    EXPECT_EQ(status(), QStringLiteral("已从文件夹 ") + inTop(QStringLiteral("输入 文件")) +
                            QStringLiteral(" 添加 2 个文件"));

    // A folder without media files says so and leaves the choice as it was.
    ASSERT_TRUE(QDir(m_top.path()).mkpath(QStringLiteral("空的")));
    ASSERT_TRUE(drop({QUrl::fromLocalFile(inTop(QStringLiteral("空的")))}));
    EXPECT_EQ(status(), QStringLiteral("文件夹 ") + inTop(QStringLiteral("空的")) +
                            QStringLiteral(" 中没有可以转换的媒体文件"));
    EXPECT_EQ(m_window->txtFile().text(), two + QStringLiteral(" 等 2 个文件"));
    EXPECT_EQ(m_services.messages.size(), 1u);

    // Nothing but URLs is taken, and nothing while a file may not be chosen.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(m_window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    m_window->cmdConvertFile().setEnabled(false);
    EXPECT_FALSE(drop({QUrl::fromLocalFile(one)}));
    EXPECT_EQ(m_window->txtFile().text(), two + QStringLiteral(" 等 2 个文件"));
}

// The dialog takes several files and starts where the last choice was made, in this run and the
// next one.
TEST_F(FilesInTest, TheDialogTakesSeveralFilesAndRemembersTheirFolder) {
    const QString a = input(QStringLiteral("a.wav"));
    const QString b = input(QStringLiteral("b.wav"));
    m_services.answerDialog(QStringList{a, b});
    m_window->cmdConvertFile_Click();
    EXPECT_EQ(m_window->txtFile().text(), a + QStringLiteral(" 等 2 个文件"));
    EXPECT_EQ(m_window->txtFile().toolTip(), a + u'\n' + b);
    EXPECT_EQ(look(), FileChosenLook);
    m_services.answerDialog(QString());
    m_window->cmdConvertFile_Click();

    m_window.reset();
    openWindow();
    m_services.answerDialog(QString());
    m_window->cmdConvertFile_Click();
    EXPECT_EQ(m_services.folders, (QStringList{QString(), inTop(QStringLiteral("输入 文件")),
                                               inTop(QStringLiteral("输入 文件"))}));
    EXPECT_TRUE(QFileInfo(settingsFile()).isFile());
}

// Without the tool every start fails at once, which shows the course of a queue: the caption's
// place, the questions for existing results and the summary at the end.
TEST_F(FilesInTest, AQueueAsksOnceForAllAndListsWhatFailed) {
    QStringList files;
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
        files << input(QString::fromLatin1(name));
        QFile earlier(mediaFolder() + u'/' + QString::fromLatin1(name).replace(".wav", ".flv"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    }
    m_services.answerDialog(files);
    m_window->cmdConvertFile_Click();

    m_services.answerQuestion(Answer::No);
    m_services.answerQuestion(Answer::YesToAll);
    m_window->cmdConvertVideo_Click();
    ASSERT_EQ(m_services.questions.size(), 2u);
    EXPECT_TRUE(m_services.questions[0].offerAll);
    EXPECT_TRUE(m_services.questions[0].text.endsWith(mediaFolder() + QStringLiteral("/a.flv")));
    EXPECT_TRUE(m_services.questions[1].text.endsWith(mediaFolder() + QStringLiteral("/b.flv")));
    // a was kept, b and c were tried and failed.
    ASSERT_EQ(m_services.messages.size(), 1u);
    EXPECT_EQ(m_services.messages[0].text, QStringLiteral("以下文件转换失败：\r\n") + files[1] +
                                               QStringLiteral("：找不到转换程序 brevox.dll\r\n") +
                                               files[2] +
                                               QStringLiteral("：找不到转换程序 brevox.dll"));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Brevox 媒体转换器"));
    EXPECT_EQ(look(), FinishedLook);
    EXPECT_TRUE(m_window->cmbConvert().isEnabled());

    // Another preset makes the whole queue ready again, shown with its count.
    selectPreset(QStringLiteral("WAVE (WAV)"));
    EXPECT_EQ(look(), FileChosenLook);
    EXPECT_EQ(m_window->txtFile().text(), files[0] + QStringLiteral(" 等 3 个文件"));
    EXPECT_TRUE(status().isEmpty());
    selectPreset(QStringLiteral("FLV (Flash Live Video)"));

    // Skipping all asks once and starts nothing.
    m_services.answerDialog(files);
    m_window->cmdConvertFile_Click();
    m_services.answerQuestion(Answer::NoToAll);
    m_window->cmdConvertVideo_Click();
    EXPECT_EQ(m_services.questions.size(), 3u);
    EXPECT_EQ(m_services.messages.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(m_window->engine().commandLine())
                    .endsWith(mediaFolder() + QStringLiteral("/c.flv\""))); // from the first pass
}

} // namespace
} // namespace main_window_test
