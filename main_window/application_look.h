#pragma once

#include <QStringList>

namespace main_window {

// The look the window is designed for, the same on every desktop: Qt's Fusion style, and the
// fonts the window names ("宋体", "Tahoma", "Verdana") mapped to installed look-alikes
// (songFaces(), DejaVu), chosen for the primary screen's device pixel ratio; off ratio 1 the
// Latin letters of "宋体" text come from DejaVu and the Chinese of Qt's own dialogs, menus and
// tooltips from the outline Song faces. Needs the QApplication.
void applyApplicationLook();

// The faces "宋体" stands for at a device pixel ratio: at 1 the hand-drawn 12-pixel bitmaps
// first; at any other ratio only outline faces, which Qt draws at the scaled pixel size (a
// bitmap face has no larger sizes, so Qt would spread its 12-pixel glyphs apart).
QStringList songFaces(double devicePixelRatio);

} // namespace main_window
