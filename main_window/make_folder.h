#pragma once

#include "common/vb_bool.h"

#include <QString>

#include <functional>

namespace main_window {

// Creates the folder `path` and any missing parents. Appends a trailing separator to `path`
// when it has none. Between the steps of the upward search it lets the window process pending
// messages. Returns True only when the folder exists at the end; otherwise False, with the
// reason in `failure`.
common::VbBool MakeFolder(QString& path, const std::function<void()>& processPendingMessages,
                          QString& failure);

// Whether `path` names an existing folder.
bool FolderExists(const QString& path);

} // namespace main_window
