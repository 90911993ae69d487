/*
 * Reads and writes one remembered folder in an INI settings file, and opens the file anew on each
 * call, so no value is cached between calls.
 */
#include "main_window/recent_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace main_window {
namespace {

const QString FolderKey = QStringLiteral("OpenDialog/LastFolder");

} // namespace

QString RecentFolder::folder() const {
    const QString folder =
        QSettings(m_settingsFile, QSettings::IniFormat).value(FolderKey).toString();
    // A folder deleted since it was stored yields an empty string, so the dialog does not start in
    // a missing place.
    return QFileInfo(folder).isDir() ? folder : QString();
}

void RecentFolder::rememberFolderOf(const QString& file) {
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.setValue(FolderKey, QFileInfo(file).absolutePath());
}

QString RecentFolder::defaultSettingsFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("brevox/brevox.conf"));
}

} // namespace main_window
