#include "main_window/application_look.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace main_window {

void applyApplicationLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList song{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    const QStringList latin{QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), latin);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), latin);
}

} // namespace main_window
