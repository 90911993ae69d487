#pragma once

#include <QString>

namespace main_window {

// The program's title: the window caption and the caption of every message box.
inline const QString ProgramTitle = QStringLiteral("Brevox 媒体转换器");

} // namespace main_window
