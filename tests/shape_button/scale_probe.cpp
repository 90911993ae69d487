// Two diamond buttons whose rectangles overlap, the first on top, in a window at whatever scale
// factor the environment gives (QT_SCALE_FACTOR). Prints what the scale test compares across
// processes, one "key value" line each: the device pixel ratio, each button's mask (bounding box
// and area, in pixels), and for each click, in the window's coordinates, the button it reached.
#include "controls/shape_button/core/shape_button.h"
#include "host/qt/control_widget.h"

#include <QApplication>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

struct Clicks : shape_button::ShapeButtonEvents {
    int clicks = 0;
    void Click() override { ++clicks; }
};

host::PropertyBag diamond() {
    host::PropertyBag bag;
    bag.set("buttonshape", std::int32_t{2});
    bag.set("buttonstyle", std::int32_t{7});
    bag.set("caption", std::u16string(u"开始"));
    return bag;
}

long long area(const QRegion& region) {
    long long sum = 0;
    for (const QRect& rect : region)
        sum += static_cast<long long>(rect.width()) * rect.height();
    return sum;
}

void printMask(const char* name, const QWidget& widget) {
    const QRegion mask = widget.mask();
    const QRect box = mask.boundingRect();
    std::printf("mask-%s %d %d %d %d %lld\n", name, box.x(), box.y(), box.width(), box.height(),
                area(mask));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget top;
    top.resize(140, 120);
    host_qt::ControlWidget firstWidget(&top);
    host_qt::ControlWidget secondWidget(&top);
    Clicks firstClicks;
    Clicks secondClicks;
    shape_button::ShapeButton first(firstWidget, &firstClicks);
    shape_button::ShapeButton second(secondWidget, &secondClicks);
    firstWidget.attach(&first);
    secondWidget.attach(&second);
    // 60 x 60 pixels each, at (10, 10) and (50, 40).
    firstWidget.setGeometryTwips(150, 150, 900, 900);
    secondWidget.setGeometryTwips(750, 600, 900, 900);
    firstWidget.restore(diamond());
    secondWidget.restore(diamond());
    firstWidget.raise();
    top.show();
    if (!QTest::qWaitForWindowExposed(&top))
        return 1;

    std::printf("ratio %.2f\n", top.devicePixelRatioF());
    printMask("first", firstWidget);
    printMask("second", secondWidget);
    const QPoint places[] = {{40, 40}, {58, 66}, {15, 15}, {100, 75}};
    for (const QPoint& place : places) {
        // From a place outside both, so that no button holds the capture.
        QTest::mouseMove(top.windowHandle(), QPoint(135, 115));
        QCoreApplication::processEvents();
        QTest::mouseMove(top.windowHandle(), place);
        QCoreApplication::processEvents();
        const int before[] = {firstClicks.clicks, secondClicks.clicks};
        QTest::mouseClick(top.windowHandle(), Qt::LeftButton, {}, place);
        QCoreApplication::processEvents();
        const char* reached = firstClicks.clicks > before[0]    ? "first"
                              : secondClicks.clicks > before[1] ? "second"
                                                                : "none";
        std::printf("click-%d-%d %s\n", place.x(), place.y(), reached);
    }
    firstWidget.releaseCapture();
    firstWidget.attach(nullptr);
    secondWidget.attach(nullptr);
    return 0;
}
