#include "main_window/application_look.h"

#include "graphics/song_faces.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>

namespace main_window {

namespace {

// The window's face for Latin text ("Tahoma", "Verdana").
const QString LatinFace = QStringLiteral("DejaVu Sans");

// Qt's own dialogs, menus and tooltips speak in these fonts; the desktop's fallback for their
// Chinese is the 12-pixel bitmap face (the first Chinese face fontconfig offers once it is
// installed), which Qt spreads apart at any other ratio. There their Chinese comes from the
// outline Song faces, their Latin text still from the face the desktop gives. Under a Chinese
// locale the desktop's sans-serif face is that bitmap face itself: such a font names the window's
// Latin face and the outline faces instead.
void takeChineseFromOutlines(double devicePixelRatio) {
    const char* const users[] = {nullptr,       "QMenu",       "QMessageBox", "QTipLabel",
                                 "QHeaderView", "QPushButton", "QLabel",      "QAbstractItemView",
                                 "QLineEdit",   "QComboBox"};
    for (const char* user : users) {
        QFont font = user != nullptr ? QApplication::font(user) : QApplication::font();
        const QString family = font.family();
        if (family.isEmpty() || !QFont::substitutes(family).isEmpty())
            continue;
        const QString shown = QFontInfo(font).family();
        if (!QFontDatabase::isSmoothlyScalable(shown)) {
            font.setFamilies(QStringList{LatinFace} + songFaces(devicePixelRatio));
            QApplication::setFont(font, user);
            continue;
        }
        QStringList faces;
        // The family may be an alias ("Sans Serif") that only the desktop's fallback resolves:
        // name what it resolves to, so the Latin text keeps its face.
        if (shown != family)
            faces.append(shown);
        faces.append(songFaces(devicePixelRatio));
        QFont::insertSubstitutions(family, faces);
    }
}

// What "宋体" stands for in the window's labels, path box and lists. Off ratio 1 the outline Song
// faces' own Latin letters are a fixed-width design whose l reads as 1 ("c1ip.mp4"): file and
// preset names take the window's Latin face there, as they take the bitmap face's own narrow
// Latin letters at 1.
QStringList songFamily(double devicePixelRatio) {
    QStringList faces = songFaces(devicePixelRatio);
    if (devicePixelRatio != 1.0)
        faces.prepend(LatinFace);
    return faces;
}

} // namespace

QStringList songFaces(double devicePixelRatio) {
    QStringList faces;
    for (const std::u16string& face : graphics::songFaces(devicePixelRatio))
        faces.append(QString::fromStdU16String(face));
    return faces;
}

void applyApplicationLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    const QStringList latin{LatinFace, QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QString::fromStdU16String(std::u16string(graphics::SongFace)),
                               songFamily(ratio));
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), latin);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), latin);
    if (ratio != 1.0)
        takeChineseFromOutlines(ratio);
}

} // namespace main_window
