#pragma once

namespace main_window {

// The window's fonts are named as the design names them ("宋体", "Tahoma", "Verdana"); they map
// to installed look-alikes: a Song-style CJK face and DejaVu.
void installFontSubstitutes();

} // namespace main_window
