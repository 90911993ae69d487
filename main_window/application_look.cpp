#include "main_window/application_look.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

namespace main_window {

QStringList songFaces(double devicePixelRatio) {
    // resources/fonts/README.md has the comparison behind the choice.
    const QStringList outlines{QStringLiteral("AR PL UMing CN"),
                               QStringLiteral("Noto Serif CJK SC")};
    if (devicePixelRatio == 1.0)
        return QStringList{QStringLiteral("WenQuanYi Bitmap Song")} + outlines;
    return outlines;
}

void applyApplicationLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QStringList latin{QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               songFaces(screen != nullptr ? screen->devicePixelRatio() : 1.0));
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), latin);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), latin);
}

} // namespace main_window
