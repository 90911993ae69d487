// Shows ShapeButtons in every style, look and shape, and their details, in three windows.
//   shape_button_gallery [--screenshot out.png]
// With --screenshot the windows are saved, once painted, as out.png (styles), out-shapes.png
// and out-details.png, and the program ends.

#include "gallery_page.h"
#include "screenshot.h"

#include "host/qt/desktop_palette.h"
#include "main_window/application_look.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// How long the windows get to be mapped and painted before they are read back.
constexpr int settleMilliseconds = 800;

// out.png -> out-<page>.png
QString siblingOf(const QString& file, const char* page) {
    const QFileInfo info(file);
    return info.dir().filePath(QStringLiteral("%1-%2.png").arg(info.completeBaseName(), page));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    main_window::applyApplicationLook();
    const QStringList arguments = QApplication::arguments();
    QString screenshot;
    const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot"));
    if (at >= 0) {
        if (at + 1 >= arguments.size()) {
            std::fprintf(stderr, "usage: shape_button_gallery [--screenshot out.png]\n");
            return 2;
        }
        screenshot = arguments.at(at + 1);
    }

    const graphics::SystemPalette palette = host_qt::desktopPalette();
    auto styles = gallery::stylesPage(palette);
    auto shapes = gallery::shapesPage(palette);
    auto details = gallery::detailsPage(palette, BREVOX_RESOURCES_DIR);
    if (screenshot.isEmpty()) {
        styles->show();
        shapes->show();
        details->show();
        shapes->window().move(styles->window().x(), styles->window().frameGeometry().bottom() + 20);
        details->window().move(styles->window().x(),
                               shapes->window().frameGeometry().bottom() + 20);
        return application.exec();
    }

    // The pointer waits off the windows, so that it hovers none of the cells.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen->geometry().bottomRight());
    // One window at a time, so that none covers another on the screen that is read.
    const std::vector<std::pair<gallery::GalleryPage*, QString>> shots{
        {styles.get(), screenshot},
        {shapes.get(), siblingOf(screenshot, "shapes")},
        {details.get(), siblingOf(screenshot, "details")}};
    std::size_t next = 0;
    int result = 0;
    std::function<void()> takeNext = [&] {
        auto [page, file] = shots[next];
        if (!gallery::saveScreenshot(page->window(), file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            result = 1;
        }
        page->window().hide();
        if (++next == shots.size()) {
            QApplication::quit();
            return;
        }
        shots[next].first->show();
        QTimer::singleShot(settleMilliseconds, takeNext);
    };
    shots.front().first->show();
    QTimer::singleShot(settleMilliseconds, takeNext);
    application.exec();
    return result;
}
