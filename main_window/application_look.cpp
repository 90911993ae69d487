#include "main_window/application_look.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace main_window {

void applyApplicationLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Hand-drawn 12-pixel bitmaps for the window's 9-point text; outlines for any other size.
    // resources/fonts/README.md has the comparison behind the choice.
    const QStringList song{QStringLiteral("WenQuanYi Bitmap Song"),
                           QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    const QStringList latin{QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), latin);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), latin);
}

} // namespace main_window
