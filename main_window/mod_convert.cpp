/*
 * Returns the text after the last native separator; with none, as in "clip.avi", the whole path.
 */
#include "main_window/mod_convert.h"

#include <QDir>

namespace main_window {

QString FileNameOf(const QString& path) {
    const qsizetype separator = path.lastIndexOf(QDir::separator());
    return separator < 0 ? path : path.mid(separator + 1);
}

} // namespace main_window
