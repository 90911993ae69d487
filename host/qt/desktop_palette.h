#pragma once

#include "graphics/system_palette.h"

namespace host_qt {

// The system colours of the running desktop, taken from the application's palette where Qt
// knows a role for the index and from the classic palette elsewhere. Needs a QGuiApplication.
graphics::SystemPalette desktopPalette();

} // namespace host_qt
