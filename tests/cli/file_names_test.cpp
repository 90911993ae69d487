// What brevox-convert does with names: lists of names, and folders mirrored below a base.
#include "cli/file_names.h"
#include "cli/name_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A row for namesInList: a label shown on failure, the list's raw bytes, whether NUL instead of
// line feed ends each name, and the names expected in order.
struct ListCase {
    const char* what;
    QByteArray content;
    bool nulSeparated;
    QByteArrayList names;
};

// Blanks around and inside a name survive, empty entries are dropped, a last name without its
// terminator still counts, and non-UTF-8 bytes pass through unchanged; with NUL ends, a line feed
// belongs to the name.
TEST(NameList, OneNamePerLineOrPerNul) {
    using namespace Qt::Literals::StringLiterals;
    const ListCase cases[] = {
        {"lines", "a.wav\n b .wav\n\ncaf\xe9.wav\n"_ba, false, {"a.wav", " b .wav", "caf\xe9.wav"}},
        {"last line without its end", "a.wav\nb.wav"_ba, false, {"a.wav", "b.wav"}},
        {"NUL ends keep line feeds in names",
         "x\ny.wav\0z.wav\0\0"_ba,
         true,
         {"x\ny.wav", "z.wav"}},
        {"empty", ""_ba, true, {}},
    };
    for (const ListCase& c : cases)
        EXPECT_EQ(cli::namesInList(c.content, c.nulSeparated), c.names) << c.what;
}

TEST(NameList, ReadsAFileWhoseNameIsNotUtf8AndRefusesWhatIsNoFile) {
    QTemporaryDir folder;
    // A non-UTF-8 byte is appended to the folder's encoded path, so readList has to open the name
    // as bytes.
    const std::string path = QFile::encodeName(folder.path()).toStdString() + "/list\xe9";
    std::ofstream(path) << "one.wav\n";
    EXPECT_EQ(cli::readList(QByteArray::fromStdString(path)), QByteArray("one.wav\n"));
    // A missing file and a folder both give nullopt rather than empty content.
    EXPECT_EQ(cli::readList(QByteArray::fromStdString(path) + "-missing"), std::nullopt);
    EXPECT_EQ(cli::readList(QFile::encodeName(folder.path())), std::nullopt);
    std::remove(path.c_str());
}

// The expected folder is relative to the base and ends in a slash. It is empty for a source
// directly in the base and nullopt when the source is not below it.
struct BelowCase {
    const char* base;
    const char* source;
    std::optional<QByteArray> folder;
};

TEST(FolderBelow, IsTheSourcesFolderRelativeToTheBase) {
    // "/mm" is not below "/m" because only whole components match. Single dots, "..", doubled
    // slashes and a trailing slash on the base are all resolved before comparing.
    const BelowCase cases[] = {
        {"/m", "/m/x.avi", QByteArray()},
        {"/m", "/m/a/b/x.avi", QByteArray("a/b/")},
        {"/m/", "/m/a/x.avi", QByteArray("a/")},
        {"/m", "/m/./a//x.avi", QByteArray("a/")},
        {"/m", "/m/a/../b/x.avi", QByteArray("b/")},
        {"/", "/m/x.avi", QByteArray("m/")},
        {"/m", "/mm/x.avi", std::nullopt},
        {"/m/a", "/m/x.avi", std::nullopt},
        {"/m", "/m/caf\xe9/x.avi", QByteArray("caf\xe9/")},
    };
    for (const BelowCase& c : cases)
        EXPECT_EQ(cli::folderBelow(c.base, c.source), c.folder) << c.base << " " << c.source;
    // A relative source and base are both taken from the working folder.
    EXPECT_EQ(cli::folderBelow("m", "m/a/x.avi"), QByteArray("a/"));
    EXPECT_EQ(cli::folderBelow(QFile::encodeName(QDir::currentPath()) + "/m", "m/a/x.avi"),
              QByteArray("a/"));
}

} // namespace
