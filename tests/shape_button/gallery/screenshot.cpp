/*
 * Grabs the window's pixels through its screen, falls back to the widget's own rendering, and
 * writes a PNG.
 */
#include "screenshot.h"

#include <QPixmap>
#include <QScreen>

namespace gallery {

bool saveScreenshot(QWidget& window, const QString& file) {
    QPixmap shot;
    if (QScreen* screen = window.screen())
        shot = screen->grabWindow(window.winId());
    if (shot.isNull())
        shot = window.grab();
    return !shot.isNull() && shot.save(file, "PNG");
}

} // namespace gallery
