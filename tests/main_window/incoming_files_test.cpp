/*
 * Tests how filesFromArguments and filesFromUrls turn command-line names and dropped URLs into an
 * IncomingFiles result. Each result carries the accepted files in order, refusal lines that
 * refusalMessage joins under a heading, and one status line per folder given. The fixture builds a
 * small temporary tree that every test reads from: 视频 目录 with one wav file, plus a sub folder
 * holding another.
 */
#include "main_window/incoming_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace main_window {
namespace {

// Each test gets a fresh tree under m_top, which the QTemporaryDir removes when the fixture ends.
class IncomingFilesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_top.isValid());
        ASSERT_TRUE(QDir(m_top.path()).mkpath(QStringLiteral("视频 目录/sub")));
        for (const QString& name :
             {QStringLiteral("视频 目录/我的 歌曲.wav"), QStringLiteral("视频 目录/sub/b.wav")}) {
            QFile file(path(name));
            // Opening for writing only creates an empty file; the tests depend on a file existing
            // and being regular, not on what it holds.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QString path(const QString& name) const { return m_top.filePath(name); }

    QTemporaryDir m_top;
};

TEST_F(IncomingFilesTest, ArgumentsAreFilesRelativeToTheWorkingFolder) {
    // Relative names resolve against the second argument rather than the process's own folder, and
    // sub/../sub/b.wav comes back without the dot segments. The song given twice, once relative
    // and once absolute, stays twice: duplicates are not merged.
    const IncomingFiles incoming =
        filesFromArguments({QStringLiteral("我的 歌曲.wav"), QStringLiteral("sub/../sub/b.wav"),
                            path(QStringLiteral("视频 目录/我的 歌曲.wav"))},
                           path(QStringLiteral("视频 目录")));
    EXPECT_EQ(incoming.files, (QStringList{path(QStringLiteral("视频 目录/我的 歌曲.wav")),
                                           path(QStringLiteral("视频 目录/sub/b.wav")),
                                           path(QStringLiteral("视频 目录/我的 歌曲.wav"))}));
    EXPECT_TRUE(incoming.refused.isEmpty());
    EXPECT_TRUE(incoming.refusalMessage().isEmpty());
}

TEST_F(IncomingFilesTest, MissingFilesAndDevicesAreRefusedByName) {
    // gone.wav is refused under its resolved absolute path, and /dev/null exists but is not a
    // regular file. The refusals follow the argument order, and the good file still gets through.
    const IncomingFiles incoming = filesFromArguments(
        {QStringLiteral("gone.wav"), QStringLiteral("/dev/null"), QStringLiteral("sub/b.wav")},
        path(QStringLiteral("视频 目录")));
    EXPECT_EQ(incoming.files, QStringList{path(QStringLiteral("视频 目录/sub/b.wav"))});
    EXPECT_EQ(incoming.refused, (QStringList{QStringLiteral("文件不存在：") +
                                                 path(QStringLiteral("视频 目录/gone.wav")),
                                             QStringLiteral("不是普通文件：/dev/null")}));
    // The message is the heading line, then each refusal on its own line, all separated by CRLF.
    EXPECT_EQ(incoming.refusalMessage(),
              QStringLiteral("以下项目无法打开（只能打开本机上的文件）：\r\n") +
                  incoming.refused.join(QStringLiteral("\r\n")));
    EXPECT_TRUE(incoming.folders.isEmpty());
}

// A folder gives the media files directly inside it, known by their extension in any case,
// sorted by name; its sub-folders and other files stay out. A folder without any says so.
TEST_F(IncomingFilesTest, AFolderGivesItsOwnMediaFilesSortedByName) {
    // A sub-folder named like a media file, to show that folders inside are skipped even when
    // their name has a media extension.
    ASSERT_TRUE(QDir(m_top.path()).mkpath(QStringLiteral("clips/inner.mp4")));
    ASSERT_TRUE(QDir(m_top.path()).mkpath(QStringLiteral("empty")));
    for (const char* name :
         {"clips/c.ts", "clips/A.MKV", "clips/b.webm", "clips/notes.txt", "clips/slides.ppt",
          "clips/noextension", "clips/inner.mp4/d.mp4", "empty/readme.md"}) {
        QFile file(path(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    const IncomingFiles incoming =
        filesFromArguments({QStringLiteral("clips"), QStringLiteral("视频 目录/我的 歌曲.wav"),
                            QStringLiteral("empty")},
                           m_top.path());
    // The folder's files take its place in the list, ahead of the song named after it. The empty
    // folder adds nothing.
    EXPECT_EQ(incoming.files,
              (QStringList{path(QStringLiteral("clips/A.MKV")),
                           path(QStringLiteral("clips/b.webm")), path(QStringLiteral("clips/c.ts")),
                           path(QStringLiteral("视频 目录/我的 歌曲.wav"))}));
    EXPECT_TRUE(incoming.refused.isEmpty());
    // Each folder argument yields one status line, in argument order, whether or not it had files.
    EXPECT_EQ(incoming.folders,
              (QStringList{QStringLiteral("已从文件夹 ") + path(QStringLiteral("clips")) +
                               QStringLiteral(" 添加 3 个文件"),
                           QStringLiteral("文件夹 ") + path(QStringLiteral("empty")) +
                               QStringLiteral(" 中没有可以转换的媒体文件")}));
}

TEST_F(IncomingFilesTest, DroppedUrlsMustBeLocalFiles) {
    const QString song = path(QStringLiteral("视频 目录/我的 歌曲.wav"));
    const IncomingFiles incoming =
        filesFromUrls({QUrl::fromLocalFile(song), QUrl(QStringLiteral("https://example.org/a.mp4")),
                       QUrl(QStringLiteral("smb://server/share/a.mp4")),
                       QUrl(QStringLiteral("file://server/share/a.mp4")),
                       QUrl::fromLocalFile(path(QStringLiteral("视频 目录/sub")))});
    // The folder gives its one media file.
    EXPECT_EQ(incoming.files, (QStringList{song, path(QStringLiteral("视频 目录/sub/b.wav"))}));
    ASSERT_EQ(incoming.refused.size(), 3);
    EXPECT_EQ(incoming.refused[0], QStringLiteral("不是本机文件：https://example.org/a.mp4"));
    EXPECT_EQ(incoming.refused[1], QStringLiteral("不是本机文件：smb://server/share/a.mp4"));
    EXPECT_EQ(incoming.refused[2], QStringLiteral("不是本机文件：file://server/share/a.mp4"));
    EXPECT_EQ(incoming.folders,
              QStringList{QStringLiteral("已从文件夹 ") + path(QStringLiteral("视频 目录/sub")) +
                          QStringLiteral(" 添加 1 个文件")});
}

} // namespace
} // namespace main_window
