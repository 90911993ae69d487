// Opens the window on whatever scale factor the environment gives (QT_SCALE_FACTOR) and prints
// what the scale tests compare across processes, one "key value" line each: the device pixel
// ratio, the faces of the status text's Chinese and of the path box's Latin letters, the ink height
// of its glyphs in device pixels and whether a click at the open button's middle, in the scaled
// window's coordinates, opened the dialog; for the open button and the busy bar their size in
// pixels and as drawn, their look in a coarse grid of grey levels; the ink height of the button's
// caption; the ink height of a caption in the font Qt's own dialogs, menus and tooltips take (the
// application's). With a file name as argument it also saves the window as drawn, at device pixels.
#include "host/qt/qt_timer.h"
#include "main_window/application_look.h"
#include "main_window/frm_convert.h"
#include "scripted_services.h"

#include <QApplication>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Rows of `area` in `image` that hold a pixel darker than `darkBelow`, from the first to the
// last.
int inkHeight(const QImage& image, QRect area, int darkBelow = 128) {
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < darkBelow) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The mean grey level of each cell of a columns x rows grid over the image: the same look at
// any scale gives about the same numbers, a drawing that fills only part of the widget does not.
QString greyGrid(const QImage& image, int columns, int rows) {
    QStringList cells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int left = image.width() * column / columns;
            const int right = image.width() * (column + 1) / columns;
            const int top = image.height() * row / rows;
            const int bottom = image.height() * (row + 1) / rows;
            long long sum = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    sum += qGray(image.pixel(x, y));
            cells.append(QString::number(sum / std::max(1, (right - left) * (bottom - top))));
        }
    return cells.join(u',');
}

// The faces `text` is drawn from in `font`, in order, comma-separated.
QString facesOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces.append(run.rawFont().familyName());
    return faces.join(u',');
}

// A hosted control: its size in pixels, as drawn (device pixels) and its look.
void printControl(const char* name, QWidget& widget, int columns, int rows) {
    const QImage image = widget.grab().toImage();
    std::printf("%s-size %d %d\n", name, widget.width(), widget.height());
    std::printf("%s-drawn %d %d\n", name, image.width(), image.height());
    std::printf("%s-look %s\n", name, qPrintable(greyGrid(image, columns, rows)));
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
    std::printf("face %s\n", qPrintable(facesOf(status.text(), status.font())));
    std::printf("latin-face %s\n",
                qPrintable(facesOf(QStringLiteral("clip1.mp4"), window.txtFile().font())));
    const QImage statusImage = status.grab().toImage();
    std::printf("status-ink %d\n",
                inkHeight(statusImage, statusImage.rect().adjusted(inset, inset, -inset, -inset)));
    QWidget& open = window.cmdConvertFile().widget();
    printControl("button", open, 6, 3);
    printControl("bar", window.VistaProg().widget(), 8, 2);
    // The caption "打开文件" right of the button's picture, inside its border.
    const QImage button = open.grab().toImage();
    const int border = static_cast<int>(std::ceil(4 * ratio));
    std::printf("button-caption-ink %d\n",
                inkHeight(button,
                          QRect(button.width() * 35 / 100, border, button.width() * 57 / 100,
                                button.height() - 2 * border),
                          110));
    // A dialog's button, as the log dialog, the message boxes and the open dialog have them.
    QPushButton close(QStringLiteral("关闭"));
    close.resize(close.sizeHint() + QSize(20, 10));
    const QImage closeImage = close.grab().toImage();
    std::printf("dialog-caption-ink %d\n",
                inkHeight(closeImage, closeImage.rect().adjusted(inset * 2, inset * 2, -inset * 2,
                                                                 -inset * 2)));
    QTest::mouseMove(&open, open.rect().center());
    QTest::mouseClick(&open, Qt::LeftButton, Qt::NoModifier, open.rect().center());
    std::printf("click-opens-dialog %d\n", static_cast<int>(services.filters.size()));
    if (argc > 1 && !window.grab().save(QString::fromLocal8Bit(argv[1])))
        return 1;
    return 0;
}
