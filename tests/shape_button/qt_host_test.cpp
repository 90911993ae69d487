#include "controls/shape_button/core/shape_button.h"
#include "host/qt/control_widget.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace shape_button;

// Never destroyed: a QApplication torn down by the exit handlers crashes in Qt's own thread
// storage, which is gone by then.
QApplication& application() {
    static int argc = 1;
    static char name[] = "shape_button_qt_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct Clicks : ShapeButtonEvents {
    int clicks = 0;
    void Click() override { ++clicks; }
};

// A window holding one ShapeButton of 80 x 25 pixels at (10, 10), restored from saved state as
// the main window restores its buttons.
struct Window {
    struct Started {
        Started() { application(); }
    } started;
    QWidget top;
    host_qt::ControlWidget widget{&top};
    Clicks events;
    ShapeButton button{widget, &events};

    explicit Window(const host::PropertyBag& saved) {
        top.resize(120, 60);
        widget.attach(&button);
        widget.setGeometryTwips(150, 150, 1200, 375);
        widget.restore(saved);
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }
    ~Window() {
        widget.releaseCapture();
        widget.attach(nullptr);
    }
};

host::PropertyBag mainWindowButton() {
    host::PropertyBag bag;
    bag.set("buttonstyle", std::int32_t{7});
    bag.set("picturealignment", std::int32_t{1});
    bag.set("backcolor", std::int32_t{0x00D8D8D8});
    bag.set("caption", std::u16string(u"打开"));
    return bag;
}

TEST(ShapeButtonInQt, RestoredButtonRaisesClickThroughQtInput) {
    Window w(mainWindowButton());
    EXPECT_EQ(w.button.ButtonStyle(), 7);
    EXPECT_EQ(w.button.Caption(), u"打开");
    EXPECT_EQ(w.widget.scaleMode(), graphics::ScaleUnit::Pixels);
    QTest::mouseMove(w.top.windowHandle(), QPoint(30, 20));
    EXPECT_EQ(w.button.flags().IsHovering, std::optional<bool>(true));
    QTest::mouseClick(w.top.windowHandle(), Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(w.events.clicks, 1);
    EXPECT_EQ(w.button.flags().IsPressed, common::VbFalse);
    QTest::mouseMove(w.top.windowHandle(), QPoint(110, 50));
    EXPECT_EQ(w.button.flags().IsHovering, std::optional<bool>(false));
}

TEST(ShapeButtonInQt, DisabledButtonGetsNoClick) {
    Window w(mainWindowButton());
    w.button.setEnabled(common::VbFalse);
    QTest::mouseClick(w.top.windowHandle(), Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(w.events.clicks, 0);
}

// A disabled button hears no moves; enabled again, it is told where the pointer really is.
TEST(ShapeButtonInQt, EnablingAgainHoversOnlyWhereThePointerIs) {
    Window w(mainWindowButton());
    // The move reaches the window, and the pointer is there for whoever asks afterwards.
    const auto pointTo = [&](QPoint place) {
        QTest::mouseMove(w.top.windowHandle(), place);
        QCursor::setPos(w.top.mapToGlobal(place));
        QCoreApplication::processEvents();
    };
    pointTo(QPoint(5, 5)); // outside, and away from where the tests before left the pointer
    pointTo(QPoint(30, 20));
    ASSERT_EQ(w.button.flags().IsHovering, std::optional<bool>(true));
    w.button.setEnabled(common::VbFalse);
    pointTo(QPoint(110, 50));
    EXPECT_EQ(w.button.flags().IsHovering, std::optional<bool>(true)); // heard nothing
    w.button.setEnabled(common::VbTrue);
    EXPECT_EQ(w.button.flags().IsHovering, std::optional<bool>(false));

    w.button.setEnabled(common::VbFalse);
    pointTo(QPoint(30, 20));
    w.button.setEnabled(common::VbTrue);
    EXPECT_EQ(w.button.flags().IsHovering, std::optional<bool>(true));
    pointTo(QPoint(110, 50));
}

TEST(ShapeButtonInQt, RoundedShapeBecomesTheWidgetMask) {
    host::PropertyBag bag = mainWindowButton();
    bag.set("buttonshape", std::int32_t{1});
    Window w(bag);
    const QRegion mask = w.widget.mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.contains(QPoint(40, 12)));
    w.button.setButtonShape(0);
    EXPECT_TRUE(w.widget.mask().isEmpty()) << "the rectangle shows its corners again";
}

} // namespace
