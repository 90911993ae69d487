#include "main_window/incoming_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace main_window {
namespace {

class IncomingFilesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_top.isValid());
        ASSERT_TRUE(QDir(m_top.path()).mkpath(QStringLiteral("视频 目录/sub")));
        for (const QString& name :
             {QStringLiteral("视频 目录/我的 歌曲.wav"), QStringLiteral("视频 目录/sub/b.wav")}) {
            QFile file(path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QString path(const QString& name) const { return m_top.filePath(name); }

    QTemporaryDir m_top;
};

TEST_F(IncomingFilesTest, ArgumentsAreFilesRelativeToTheWorkingFolder) {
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

TEST_F(IncomingFilesTest, FoldersMissingFilesAndDevicesAreRefusedByName) {
    const IncomingFiles incoming =
        filesFromArguments({QStringLiteral("sub"), QStringLiteral("gone.wav"),
                            QStringLiteral("/dev/null"), QStringLiteral("sub/b.wav")},
                           path(QStringLiteral("视频 目录")));
    EXPECT_EQ(incoming.files, QStringList{path(QStringLiteral("视频 目录/sub/b.wav"))});
    EXPECT_EQ(
        incoming.refused,
        (QStringList{QStringLiteral("不能打开文件夹：") + path(QStringLiteral("视频 目录/sub")),
                     QStringLiteral("文件不存在：") + path(QStringLiteral("视频 目录/gone.wav")),
                     QStringLiteral("不是普通文件：/dev/null")}));
    EXPECT_EQ(incoming.refusalMessage(),
              QStringLiteral("以下项目无法打开（只能打开本机上的文件）：\r\n") +
                  incoming.refused.join(QStringLiteral("\r\n")));
}

TEST_F(IncomingFilesTest, DroppedUrlsMustBeLocalFiles) {
    const QString song = path(QStringLiteral("视频 目录/我的 歌曲.wav"));
    const IncomingFiles incoming =
        filesFromUrls({QUrl::fromLocalFile(song), QUrl(QStringLiteral("https://example.org/a.mp4")),
                       QUrl(QStringLiteral("smb://server/share/a.mp4")),
                       QUrl(QStringLiteral("file://server/share/a.mp4")),
                       QUrl::fromLocalFile(path(QStringLiteral("视频 目录/sub")))});
    EXPECT_EQ(incoming.files, QStringList{song});
    ASSERT_EQ(incoming.refused.size(), 4);
    EXPECT_EQ(incoming.refused[0], QStringLiteral("不是本机文件：https://example.org/a.mp4"));
    EXPECT_EQ(incoming.refused[1], QStringLiteral("不是本机文件：smb://server/share/a.mp4"));
    EXPECT_EQ(incoming.refused[2], QStringLiteral("不是本机文件：file://server/share/a.mp4"));
    EXPECT_EQ(incoming.refused[3],
              QStringLiteral("不能打开文件夹：") + path(QStringLiteral("视频 目录/sub")));
}

} // namespace
} // namespace main_window
