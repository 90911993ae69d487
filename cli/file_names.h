#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

namespace cli {

// File names are the bytes the system gave; these are the few things done with them.

// A name as the terminal shows it: controls and bytes that are not UTF-8 written \xNN.
QString shownText(const QByteArray& name);
// Bytes as a text without loss, for messages that quote a name (each byte that is not UTF-8
// becomes a lone surrogate), and such a text's bytes again, to be escaped where it is shown.
QString nameText(const QByteArray& name);
QByteArray textBytes(const QString& text);
// The last part of a path.
QByteArray fileNameOf(const QByteArray& path);
// outputFolder (ending in a separator), the source's file name without its extension, then the
// preset's extension; the source's bytes are kept.
QByteArray destinationOf(const QByteArray& outputFolder, const QByteArray& source,
                         std::string_view extension);
// The path from the root, with "." and ".." parts and doubled separators resolved as text.
QByteArray absoluteName(const QByteArray& path);

// The source's folder relative to `base` (both as absoluteName gives them), ending in a
// separator, empty when it is `base` itself; nothing when the source is not below `base`.
std::optional<QByteArray> folderBelow(const QByteArray& base, const QByteArray& source);
// Makes the folder and its missing parents; false when it is not there afterwards.
bool makeFolder(const QByteArray& path);

enum class SourceKind { Missing, NotAFile, File };
SourceKind sourceKind(const QByteArray& path);

} // namespace cli
