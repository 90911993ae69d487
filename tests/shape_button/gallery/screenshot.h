#pragma once

#include <QString>
#include <QWidget>

namespace gallery {

// Saves what the screen shows of `window` (region cuts and transparency included) as a PNG;
// on a platform without a screen to read, the window's own rendering. False if not written.
bool saveScreenshot(QWidget& window, const QString& file);

} // namespace gallery
