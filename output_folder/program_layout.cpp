/*
 * Decides from the folders on disk whether a program folder belongs to an installed copy, and
 * returns where that copy's definition file and help pages lie.
 */
#include "output_folder/program_layout.h"

#include <QDir>
#include <QFileInfo>

namespace output_folder {

ProgramLayout programLayout(const QString& programFolder) {
    // Cleaning the path first keeps a trailing slash or ".." from changing the folder names
    // checked below.
    const QString folder = QDir::cleanPath(QDir(programFolder).absolutePath());
    const QFileInfo program(folder);
    const QFileInfo lib(program.absolutePath());
    const QDir prefix(lib.absolutePath());
    const QString shared = prefix.filePath(QStringLiteral("share/brevox"));
    // E.g. /opt/x/lib/brevox with /opt/x/share/brevox present is installed; another name, parent
    // or a missing share folder falls to the own-folder layout.
    if (program.fileName() == QLatin1String("brevox") && lib.fileName() == QLatin1String("lib") &&
        QFileInfo(shared).isDir()) {
        const QDir data(shared);
        return {folder, data.filePath(QStringLiteral("frm_convert.json")),
                data.filePath(QStringLiteral("help")), true};
    }
    const QDir own(folder);
    return {folder, own.filePath(QStringLiteral("resources/frm_convert.json")),
            own.filePath(QStringLiteral("help")), false};
}

} // namespace output_folder
