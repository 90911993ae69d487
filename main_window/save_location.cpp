/*
 * Resolves a SaveLocation to the folder each result goes into, lists the chosen or source folders
 * that cannot be written, and builds the folder button's tooltip from the same resolution.
 */
#include "main_window/save_location.h"

#include "output_folder/output_folder.h"

#include <QDir>
#include <QFileInfo>

namespace main_window {
namespace {

// Appends the trailing '/' so a file name can be joined straight on; a folder already ending in
// '/' is returned unchanged.
QString withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString folderOf(const QString& source) {
    return QFileInfo(source).absolutePath();
}

} // namespace

QString destinationFolder(const SaveLocation& location, const QString& defaultFolder,
                          const QString& source) {
    switch (location.kind) {
    case SaveKind::Chosen:
        return withSeparator(location.folder);
    case SaveKind::BesideSource:
        return withSeparator(folderOf(source));
    // Default returns defaultFolder untouched, which the caller passes already ending in a
    // separator.
    case SaveKind::Default:
        break;
    }
    return defaultFolder;
}

// A Default location yields an empty list.
QStringList unusableFolders(const SaveLocation& location, const QStringList& sources) {
    QStringList folders;
    if (location.kind == SaveKind::Chosen)
        folders << location.folder;
    else if (location.kind == SaveKind::BesideSource)
        for (const QString& source : sources)
            folders << folderOf(source);
    // Several sources in one folder name it once, so that folder is checked and reported only
    // once.
    folders.removeDuplicates();
    QStringList unusable;
    for (const QString& folder : folders)
        if (!QFileInfo(folder).isDir() || !output_folder::isWritableFolder(folder))
            unusable << QDir::toNativeSeparators(folder);
    return unusable;
}

QString saveToolTip(const SaveLocation& location, const QString& defaultFolder,
                    const QString& source) {
    const QString prefix = QStringLiteral("保存到：");
    // With no source there is no folder to resolve, so the place is named in words instead.
    if (location.kind == SaveKind::BesideSource && source.isEmpty())
        return prefix + QStringLiteral("源文件所在文件夹");
    return prefix + QDir::toNativeSeparators(destinationFolder(location, defaultFolder, source));
}

} // namespace main_window
