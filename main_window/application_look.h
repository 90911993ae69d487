#pragma once

namespace main_window {

// The look the window is designed for, the same on every desktop: Qt's Fusion style, and the
// fonts the window names ("宋体", "Tahoma", "Verdana") mapped to installed look-alikes (a
// Song-style CJK face with 12-pixel bitmaps, DejaVu). Needs the QApplication.
void applyApplicationLook();

} // namespace main_window
