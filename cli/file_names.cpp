/*
 * Helpers for file names kept as the system's bytes. Names convert to and from QString without
 * loss through common::nameUnits and nameBytes, and shownText gives a display form. The path
 * helpers build destination names, absolute names and a source's folder relative to a base.
 * makeFolder creates folders, and sourceKind uses stat to tell what a source path is.
 */
#include "cli/file_names.h"

#include "common/name_units.h"
#include "common/shown_name.h"
#include "presets/destination_name.h"

#include <QDir>

#include <filesystem>

#include <sys/stat.h>

namespace cli {

QString nameText(const QByteArray& name) {
    return QString::fromStdU16String(common::nameUnits(std::string_view(name.data(), name.size())));
}

QByteArray textBytes(const QString& text) {
    return QByteArray::fromStdString(common::nameBytes(text.toStdU16String()));
}

QString shownText(const QByteArray& name) {
    return QString::fromStdString(common::shownName(std::string_view(name.data(), name.size())));
}

QByteArray fileNameOf(const QByteArray& path) {
    // With no '/' lastIndexOf gives -1, so the whole path is returned; "dir/" gives an empty name.
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray destinationOf(const QByteArray& outputFolder, const QByteArray& source,
                         std::string_view extension) {
    return QByteArray::fromStdString(
               presets::destinationBase(outputFolder.toStdString(), source.toStdString())) +
           QByteArray(extension.data(), static_cast<qsizetype>(extension.size()));
}

QByteArray absoluteName(const QByteArray& path) {
    const QString text = nameText(path);
    // The path is cleaned as text; the nameText/textBytes round trip keeps bytes that are not
    // UTF-8. A relative path is joined to the current folder first.
    return textBytes(QDir::cleanPath(
        QDir::isAbsolutePath(text)
            ? text
            : nameText(QByteArray::fromStdString(std::filesystem::current_path().native())) +
                  QLatin1Char('/') + text));
}

std::optional<QByteArray> folderBelow(const QByteArray& base, const QByteArray& source) {
    const QByteArray path = absoluteName(source);
    // "/a.wav" gives an empty folder, which is why the root base is matched against an empty
    // folder below.
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    const QByteArray from = absoluteName(base);
    if (folder == from || (from == "/" && folder.isEmpty()))
        return QByteArray();
    // The trailing separator stops base "/m" from matching "/m2/a.wav"; base "/m" with
    // "/m/x/y/a.wav" gives "x/y/".
    const QByteArray prefix = from.endsWith('/') ? from : from + '/';
    if (!folder.startsWith(prefix))
        return std::nullopt;
    return folder.mid(prefix.size()) + '/';
}

bool makeFolder(const QByteArray& path) {
    std::error_code error;
    std::filesystem::create_directories(path.toStdString(), error);
    // The creation error is ignored: success is judged by whether the folder is there afterwards,
    // so an existing folder also counts.
    return std::filesystem::is_directory(path.toStdString(), error);
}

SourceKind sourceKind(const QByteArray& path) {
    struct stat status = {};
    // stat follows symbolic links, and any failure, not only a missing path, counts as Missing.
    if (::stat(path.constData(), &status) != 0)
        return SourceKind::Missing;
    return S_ISREG(status.st_mode) ? SourceKind::File : SourceKind::NotAFile;
}

} // namespace cli
