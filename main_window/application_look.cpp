#include "main_window/application_look.h"

#include "graphics/song_faces.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

namespace main_window {

QStringList songFaces(double devicePixelRatio) {
    QStringList faces;
    for (const std::u16string& face : graphics::songFaces(devicePixelRatio))
        faces.append(QString::fromStdU16String(face));
    return faces;
}

void applyApplicationLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QStringList latin{QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QString::fromStdU16String(std::u16string(graphics::SongFace)),
                               songFaces(screen != nullptr ? screen->devicePixelRatio() : 1.0));
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), latin);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), latin);
}

} // namespace main_window
