#pragma once

#include <QString>

#include <functional>

class QObject;

namespace main_window {

// Opens a file, folder or page with the desktop's default handler through xdg-open, without
// waiting for it. `done` hears, from `context`'s thread and only while `context` lives, whether
// the opener was found and ended with success. A handler still running when the program ends is
// left running.
void openWithXdgOpen(const QString& target, QObject* context,
                     std::function<void(bool opened)> done);

} // namespace main_window
