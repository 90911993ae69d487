// Opens the window on whatever scale factor the environment gives (QT_SCALE_FACTOR) and prints
// what the scale tests compare across processes, one "key value" line each: the device pixel
// ratio, the face of the status text, the ink height of its glyphs in device pixels and whether a
// click at the open button's middle, in the scaled window's coordinates, opened the dialog. With a
// file name as argument it also saves the window as drawn, at device pixels.
#include "host/qt/qt_timer.h"
#include "main_window/application_look.h"
#include "main_window/frm_convert.h"
#include "scripted_services.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Rows of `image` inside `inset` device pixels from its edges that hold a dark pixel.
int inkHeight(const QImage& image, int inset) {
    int top = -1;
    int bottom = -1;
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    main_window::applyApplicationLook();
    QTemporaryDir top;
    main_window_test::ScriptedServices services;
    main_window::FrmConvert window(
        services, std::make_unique<host_qt::QtTimer>(),
        main_window::WindowPlaces{top.filePath(QStringLiteral("program")),
                                  QStringLiteral(BREVOX_DEFINITION_FILE),
                                  top.filePath(QStringLiteral("brevox.conf")),
                                  top.filePath(QStringLiteral("program/help"))},
        graphics::SystemPalette::classic());
    window.show();
    QLabel& status = window.lblStatus();
    status.setText(QStringLiteral("正在解码"));
    QCoreApplication::processEvents();

    const double ratio = window.devicePixelRatioF();
    // The label's border box stays out of the measure.
    const int inset = static_cast<int>(std::ceil(2 * ratio));
    std::printf("ratio %.2f\n", ratio);
    std::printf("face %s\n", qPrintable(QFontInfo(status.font()).family()));
    std::printf("status-ink %d\n", inkHeight(status.grab().toImage(), inset));
    QWidget& open = window.cmdConvertFile().widget();
    QTest::mouseMove(&open, open.rect().center());
    QTest::mouseClick(&open, Qt::LeftButton, Qt::NoModifier, open.rect().center());
    std::printf("click-opens-dialog %d\n", static_cast<int>(services.filters.size()));
    if (argc > 1 && !window.grab().save(QString::fromLocal8Bit(argv[1])))
        return 1;
    return 0;
}
