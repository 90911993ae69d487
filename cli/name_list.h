#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

namespace cli {

// The names a list holds: one per line, or each ended by a NUL as `find -print0` writes them
// (the only form in which any name can be listed). Empty entries are skipped; nothing else is
// trimmed, since a name may begin or end with a blank.
QByteArrayList namesInList(const QByteArray& content, bool nulSeparated);

// A whole list: the file at `path`, or standard input for "-". Nothing when it cannot be read.
std::optional<QByteArray> readList(const QByteArray& path);

} // namespace cli
