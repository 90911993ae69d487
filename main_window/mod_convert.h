#pragma once

#include <QString>

namespace main_window {

// modConvert: the file name of a path, the text after its last separator (the whole text when
// there is none).
QString FileNameOf(const QString& path);

} // namespace main_window
