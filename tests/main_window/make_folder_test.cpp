/*
 * Tests MakeFolder, which creates a folder path with any missing parents, rewrites the path to end
 * in a separator, calls a callback while it walks the path, and puts a reason in a string when it
 * fails. Each case builds its path under a temporary directory. It then checks the returned
 * VbBool, the rewritten path, how many times the callback ran, and the failure text.
 */
#include "main_window/make_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using main_window::FolderExists;
using main_window::MakeFolder;

class MakeFolderTest : public testing::Test {
protected:
    QString under(const QString& relative) const { return m_top.filePath(relative); }

    // The path goes by reference because MakeFolder rewrites it. Each callback call adds one to
    // m_pendingCalls, and m_failure receives the reason on failure.
    common::VbBool make(QString& path) {
        return MakeFolder(
            path, [this] { ++m_pendingCalls; }, m_failure);
    }

    QTemporaryDir m_top;
    int m_pendingCalls = 0;
    QString m_failure;
};

TEST_F(MakeFolderTest, CreatesMissingParentsAndAppendsTheSeparator) {
    QString path = under("a/b c/媒体");
    // For "a/b c/媒体" the rewritten tail "a/b c/媒体/" has 9 UTF-16 units, so the callback is
    // expected 9 times.
    EXPECT_EQ(make(path), common::VbTrue);
    EXPECT_EQ(path, under("a/b c/媒体/"));
    EXPECT_TRUE(FolderExists(path));
    // The walk up lets the window breathe once per character dropped.
    EXPECT_EQ(m_pendingCalls, QStringLiteral("a/b c/媒体/").size());
}

TEST_F(MakeFolderTest, AnExistingFolderIsLeftAsItIs) {
    ASSERT_TRUE(QDir().mkpath(under("Media")));
    QFile marker(under("Media/keep.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    QString path = under("Media/");
    EXPECT_EQ(make(path), common::VbTrue);
    // A folder that already exists needs no walk, so the callback never runs and its contents
    // stay.
    EXPECT_EQ(m_pendingCalls, 0);
    EXPECT_TRUE(QFile::exists(under("Media/keep.txt")));
}

TEST_F(MakeFolderTest, AFileInTheWayIsAFailureWithItsReason) {
    QFile blocker(under("Media"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString path = under("Media");
    // A plain file at the path itself makes the call return VbFalse with a non-empty reason.
    EXPECT_EQ(make(path), common::VbFalse);
    EXPECT_FALSE(m_failure.isEmpty());
    EXPECT_FALSE(FolderExists(path));
}

TEST_F(MakeFolderTest, AParentThatIsAFileIsAFailure) {
    QFile blocker(under("program"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString path = under("program/Media/");
    EXPECT_EQ(make(path), common::VbFalse);
    EXPECT_FALSE(m_failure.isEmpty());
    EXPECT_FALSE(FolderExists(path));
}

} // namespace
