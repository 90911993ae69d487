#include "output_folder/output_folder.h"

#include "output_folder/program_layout.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

namespace output_folder {

namespace {

const QString MediaName = QStringLiteral("Media");
// The program's own folder inside the user's videos folder: its product name.
const QString ProgramName = QStringLiteral("Brevox 媒体转换器");

} // namespace

QString outputFolderFor(const QString& programFolder, bool besideProgram,
                        const QString& videosFolder) {
    const QDir base =
        besideProgram ? QDir(programFolder) : QDir(QDir(videosFolder).filePath(ProgramName));
    return base.filePath(MediaName) + QDir::separator();
}

QString outputFolder(const QString& programFolder) {
    // Installed-ness comes from the layout: root may write anywhere, yet an installed copy's
    // folder belongs to the package manager.
    const bool besideProgram =
        !programLayout(programFolder).installed && isWritableFolder(programFolder);
    return outputFolderFor(programFolder, besideProgram,
                           QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
}

bool isWritableFolder(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

} // namespace output_folder
