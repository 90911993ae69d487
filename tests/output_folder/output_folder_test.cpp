// Where converted files go: beside a program folder that is not installed and is writable, else
// in the user's videos folder.
#include "output_folder/output_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using output_folder::isWritableFolder;
using output_folder::outputFolder;
using output_folder::outputFolderFor;

struct RuleCase {
    const char* programFolder;
    bool besideProgram;
    const char* videosFolder;
    const char* expected;
};

class OutputFolderRule : public testing::TestWithParam<RuleCase> {};

TEST_P(OutputFolderRule, PicksThePortableOrTheUsersFolder) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(outputFolderFor(QString::fromUtf8(c.programFolder), c.besideProgram,
                              QString::fromUtf8(c.videosFolder)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputFolderRule,
                         testing::Values(
                             // A build or an unpacked copy: the portable layout.
                             RuleCase{"/home/li/brevox/build/bin", true, "/home/li/Videos",
                                      "/home/li/brevox/build/bin/Media/"},
                             RuleCase{"/home/li/便携 程序/", true, "/home/li/Videos",
                                      "/home/li/便携 程序/Media/"},
                             // Installed, or not writable: the program's folder is not the
                             // user's.
                             RuleCase{"/usr/lib/brevox", false, "/home/li/Videos",
                                      "/home/li/Videos/Brevox 媒体转换器/Media/"},
                             RuleCase{"/usr/lib/brevox", false, "/home/li/视频/",
                                      "/home/li/视频/Brevox 媒体转换器/Media/"}));

// Writes a user-dirs.dirs naming the videos folder, and points HOME and XDG_CONFIG_HOME here.
class UsersVideosFolder : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_savedHome = qgetenv("HOME");
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(".config")));
        ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral(".config")));
        QFile dirs(m_home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_VIDEOS_DIR=\"$HOME/我的视频\"\n");
    }
    void TearDown() override {
        qputenv("HOME", m_savedHome);
        if (m_savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

    QTemporaryDir m_home;
    QByteArray m_savedHome;
    QByteArray m_savedConfig;
};

TEST_F(UsersVideosFolder, AProgramFolderNobodyCanWriteSendsOutputToTheVideosFolder) {
    // A folder that does not exist cannot be written, whoever asks.
    const QString installed = m_home.filePath(QStringLiteral("no such program folder"));
    EXPECT_EQ(outputFolder(installed),
              m_home.filePath(QStringLiteral("我的视频/Brevox 媒体转换器/Media/")));
}

TEST_F(UsersVideosFolder, AWritableProgramFolderKeepsItsOwnMedia) {
    EXPECT_EQ(outputFolder(m_home.path()), m_home.filePath(QStringLiteral("Media/")));
}

// Made by the test, so writable by it, root or not: the layout alone says it is installed.
TEST_F(UsersVideosFolder, AnInstalledCopyWritesToTheVideosFolderEvenWhereItMayWrite) {
    const QDir home(m_home.path());
    ASSERT_TRUE(home.mkpath(QStringLiteral("解开/usr/lib/brevox")));
    ASSERT_TRUE(home.mkpath(QStringLiteral("解开/usr/share/brevox")));
    const QString programFolder = home.filePath(QStringLiteral("解开/usr/lib/brevox"));
    ASSERT_TRUE(isWritableFolder(programFolder));
    EXPECT_EQ(outputFolder(programFolder),
              m_home.filePath(QStringLiteral("我的视频/Brevox 媒体转换器/Media/")));
}

TEST(WritableFolder, TheAnswerMatchesWhatCreatingAFileThereDoes) {
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString open = top.filePath(QStringLiteral("open"));
    const QString closed = top.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_TRUE(QDir().mkpath(closed));
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0555), 0);

    for (const QString& folder : {open, closed}) {
        // Root writes into the closed folder too; the answer must follow what really happens.
        QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
        const bool created = probe.open(QIODevice::NewOnly);
        probe.close();
        probe.remove();
        EXPECT_EQ(isWritableFolder(folder), created) << folder.toStdString();
    }
    EXPECT_TRUE(isWritableFolder(open));
    EXPECT_FALSE(isWritableFolder(top.filePath(QStringLiteral("missing"))));
    ::chmod(QFile::encodeName(closed).constData(), 0755);
}

} // namespace
