#pragma once

#include "main_window/window_services.h"

#include <QString>

#include <exception>

namespace main_window {

// What the user reads when the window cannot be built from its definition: that it did not
// open, the definition's file, and the reason.
QString startupFailureText(const QString& definitionFile, const std::exception& failure);

// Tells the user why the window did not open: on the standard error, and in a message box where
// there is a screen to show one.
void reportStartupFailure(WindowServices& services, const QString& text);

} // namespace main_window
