// Whether a copy is installed, and where its parts are, read from the folders on disk.
#include "output_folder/program_layout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using output_folder::programLayout;

// One tree to build in a fresh temporary folder and what programLayout must report for it; every
// path here is relative to that folder.
struct LayoutCase {
    const char* name;
    const char* folders;       // made first, separated by '|'
    const char* file;          // made as an ordinary file, if any
    const char* programFolder; // asked about
    bool installed;
    const char* definitionFile;
    const char* helpFolder;
};

// Only the first three cases expect an installed copy: a program folder at <prefix>/lib/brevox
// with <prefix>/share/brevox as a folder beside lib. The other cases keep the definition under the
// program folder's resources and the help folder in the program folder itself.
const LayoutCase LayoutCases[] = {
    {"Installed", "usr/lib/brevox|usr/share/brevox", nullptr, "usr/lib/brevox", true,
     "usr/share/brevox/frm_convert.json", "usr/share/brevox/help"},
    {"InstalledUnderAnyPrefix", "解开 的/opt/lib/brevox|解开 的/opt/share/brevox", nullptr,
     "解开 的/opt/lib/brevox/", true, "解开 的/opt/share/brevox/frm_convert.json",
     "解开 的/opt/share/brevox/help"},
    {"ReachedThroughDots", "usr/lib/brevox|usr/share/brevox|usr/bin", nullptr,
     "usr/bin/../lib/brevox", true, "usr/share/brevox/frm_convert.json", "usr/share/brevox/help"},
    {"Build", "build/bin", nullptr, "build/bin", false, "build/bin/resources/frm_convert.json",
     "build/bin/help"},
    {"ProgramFolderWithoutSharedData", "usr/lib/brevox|usr/share", nullptr, "usr/lib/brevox", false,
     "usr/lib/brevox/resources/frm_convert.json", "usr/lib/brevox/help"},
    {"SharedDataIsAFile", "usr/lib/brevox|usr/share", "usr/share/brevox", "usr/lib/brevox", false,
     "usr/lib/brevox/resources/frm_convert.json", "usr/lib/brevox/help"},
    {"AnotherProgramsFolder", "usr/lib/other|usr/share/brevox", nullptr, "usr/lib/other", false,
     "usr/lib/other/resources/frm_convert.json", "usr/lib/other/help"},
    {"NotUnderLib", "usr/bin/brevox|usr/share/brevox", nullptr, "usr/bin/brevox", false,
     "usr/bin/brevox/resources/frm_convert.json", "usr/bin/brevox/help"},
};

class ProgramLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(ProgramLayoutTest, IsReadFromTheFolders) {
    const LayoutCase& layoutCase = GetParam();
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QDir root(top.path());
    // One string names several folders, split at '|'; mkpath also makes their parents.
    for (const QString& folder : QString::fromUtf8(layoutCase.folders).split(QLatin1Char('|')))
        ASSERT_TRUE(root.mkpath(folder));
    // An ordinary file put where a folder is looked for, as usr/share/brevox in SharedDataIsAFile:
    // the name exists but is not a folder.
    if (layoutCase.file != nullptr) {
        QFile file(root.filePath(QString::fromUtf8(layoutCase.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto inTop = [&root](const char* relative) {
        return root.filePath(QString::fromUtf8(relative));
    };

    // Joined by hand rather than through filePath, so a trailing slash or "/.." reaches
    // programLayout as written.
    const output_folder::ProgramLayout layout =
        programLayout(root.path() + QLatin1Char('/') + QString::fromUtf8(layoutCase.programFolder));
    EXPECT_EQ(layout.installed, layoutCase.installed);
    // Only programFolder is compared after cleaning: "usr/bin/../lib/brevox" must come back as
    // usr/lib/brevox, and "…/brevox/" without its slash.
    EXPECT_EQ(layout.programFolder, QDir::cleanPath(inTop(layoutCase.programFolder)));
    EXPECT_EQ(layout.definitionFile, inTop(layoutCase.definitionFile));
    EXPECT_EQ(layout.helpFolder, inTop(layoutCase.helpFolder));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramLayoutTest, testing::ValuesIn(LayoutCases),
                         [](const testing::TestParamInfo<LayoutCase>& param) {
                             // Each instance is named after its case, so every name must stay
                             // letters and digits only.
                             return std::string(param.param.name);
                         });

} // namespace
