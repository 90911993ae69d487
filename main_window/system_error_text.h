#pragma once

#include <QString>

#include <system_error>

namespace main_window {

// A system error in the window's words: the common causes by name ("权限不足"), any other by
// its number ("系统错误 71"); the C library's English text is not shown.
QString systemErrorText(const std::error_code& error);

} // namespace main_window
