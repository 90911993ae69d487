#include "output_folder/output_folder.h"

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

QString outputFolderFor(const QString& programFolder, bool programFolderWritable,
                        const QString& videosFolder) {
    const QDir base = programFolderWritable ? QDir(programFolder)
                                            : QDir(QDir(videosFolder).filePath(ProgramName));
    return base.filePath(MediaName) + QDir::separator();
}

QString outputFolder(const QString& programFolder) {
    return outputFolderFor(programFolder, isWritableFolder(programFolder),
                           QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
}

bool isWritableFolder(const QString& folder) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

} // namespace output_folder
