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
    return textBytes(QDir::cleanPath(
        QDir::isAbsolutePath(text)
            ? text
            : nameText(QByteArray::fromStdString(std::filesystem::current_path().native())) +
                  QLatin1Char('/') + text));
}

SourceKind sourceKind(const QByteArray& path) {
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0)
        return SourceKind::Missing;
    return S_ISREG(status.st_mode) ? SourceKind::File : SourceKind::NotAFile;
}

} // namespace cli
