#include "host/qt/control_widget.h"
#include "host/qt/desktop_palette.h"
#include "host/qt/qt_timer.h"
#include "probe_control.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using hosttest::ProbeControl;
using Log = std::vector<std::string>;

// The log without paints, which Qt asks for whenever it repaints the window.
Log inputOnly(const Log& log) {
    Log out;
    for (const auto& entry : log)
        if (entry != "paint")
            out.push_back(entry);
    return out;
}

// A window holding one control widget of 20 x 10 pixels at (10, 10).
struct Window {
    QWidget top;
    host_qt::ControlWidget widget{&top};
    ProbeControl control{widget};

    Window() {
        top.resize(100, 60);
        widget.attach(&control);
        widget.setScaleMode(graphics::ScaleUnit::Pixels);
        widget.setGeometryTwips(150, 150, 300, 150);
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
        // The pointer starts outside the control: Qt drops a move to where the pointer already
        // is, and the last test may have left it over the control.
        moveTo(0, 0);
        control.log.clear();
    }
    ~Window() { widget.releaseCapture(); }

    // The pointer moves to a point of the top-level window, through Qt's whole input path.
    void moveTo(int x, int y) { QTest::mouseMove(top.windowHandle(), QPoint(x, y)); }
};

TEST(ControlWidget, SizeIsSetAtOnceInTwipsWithTheResizeNotification) {
    Window w;
    EXPECT_EQ(w.widget.QWidget::width(), 20);
    EXPECT_EQ(w.widget.pos(), QPoint(10, 10));
    w.widget.setWidth(375);
    EXPECT_EQ(w.widget.QWidget::width(), 25);
    EXPECT_EQ(w.widget.width(), 375);
    EXPECT_EQ(w.widget.surface().width(), 25);
    EXPECT_EQ(w.control.log, (Log{"resize", "paint"}));
}

TEST(ControlWidget, WindowRegionAndTransparencyBecomeTheWidgetMask) {
    Window w;
    EXPECT_TRUE(w.widget.mask().isEmpty());
    w.widget.setWindowRegion(graphics::Region::roundRect(0, 0, 20, 10, 15, 15), true);
    const QRegion rounded = w.widget.mask();
    EXPECT_FALSE(rounded.contains(QPoint(0, 0)));
    EXPECT_TRUE(rounded.contains(QPoint(10, 0)));
    EXPECT_TRUE(rounded.contains(QPoint(19, 5)));
    EXPECT_FALSE(rounded.contains(QPoint(19, 9)));

    auto& surface = w.widget.surface();
    surface.setBackColor(0x00FFFFFF);
    surface.clear();
    surface.setPixel(10, 5, 0x00000000);
    w.widget.setBackStyle(host::BackStyleTransparent);
    w.widget.setMaskColor(0x00FFFFFF);
    w.widget.setMaskPicture(std::make_shared<graphics::Picture>(surface.image()));
    EXPECT_EQ(w.widget.mask(), QRegion(10, 5, 1, 1));

    w.widget.setWindowRegion(std::nullopt, false);
    w.widget.setBackStyle(host::BackStyleOpaque);
    EXPECT_TRUE(w.widget.mask().isEmpty());
    // Nor does the old mask still decide what is over the control: a corner click counts.
    w.control.log.clear();
    QTest::mouseClick(&w.widget, Qt::LeftButton, {}, QPoint(0, 0));
    EXPECT_EQ(std::count(w.control.log.begin(), w.control.log.end(), "click"), 1);
}

TEST(ControlWidget, MaskKeyAndPictureGivenWhileOpaqueCountOnceTransparent) {
    Window w;
    auto& surface = w.widget.surface();
    surface.setBackColor(0x00FFFFFF);
    surface.clear();
    surface.setPixel(10, 5, 0x00000000);
    w.widget.setMaskColor(0x00000000);
    w.widget.setMaskPicture(std::make_shared<graphics::Picture>(surface.image()));
    EXPECT_TRUE(w.widget.mask().isEmpty());

    w.widget.setBackStyle(host::BackStyleTransparent);
    EXPECT_EQ(w.widget.mask(), QRegion(0, 0, 20, 10).subtracted(QRegion(10, 5, 1, 1)));
    // A new key colour while transparent cuts the mask again at once.
    w.widget.setMaskColor(0x00FFFFFF);
    EXPECT_EQ(w.widget.mask(), QRegion(10, 5, 1, 1));
}

TEST(ControlWidget, LeavingIsSeenWhileCaptured) {
    Window w;
    w.moveTo(15, 15);
    EXPECT_EQ(inputOnly(w.control.log), (Log{"enter"}));
    EXPECT_EQ(w.widget.captureWindow(), w.widget.hWnd());
    w.moveTo(25, 18);
    w.moveTo(60, 40);
    EXPECT_EQ(inputOnly(w.control.log), (Log{"enter", "leave"}));
    EXPECT_EQ(w.widget.captureWindow(), 0u);
}

TEST(ControlWidget, LeavingIsSeenWithoutCapture) {
    Window w;
    w.moveTo(15, 15);
    w.widget.releaseCapture();
    w.moveTo(60, 40);
    EXPECT_EQ(inputOnly(w.control.log), (Log{"enter", "leave"}));
}

// A pointer that goes in one move from a control that holds the capture straight into its
// neighbour: the move reaches the first control only, and ends its capture. The neighbour must
// still learn that the pointer is over it, without waiting for another move.
TEST(ControlWidget, NeighbourSeesThePointerThatLeftACapturingControlStraightIntoIt) {
    Window w;
    host_qt::ControlWidget neighbour(&w.top);
    ProbeControl other(neighbour);
    neighbour.attach(&other);
    neighbour.setScaleMode(graphics::ScaleUnit::Pixels);
    neighbour.setGeometryTwips(450, 150, 300, 150); // (30, 10), touching the first one's right
    neighbour.show();
    other.log.clear();
    w.moveTo(15, 15);
    w.moveTo(40, 15);
    QApplication::processEvents();
    EXPECT_EQ(inputOnly(w.control.log), (Log{"enter", "leave"}));
    EXPECT_EQ(inputOnly(other.log), (Log{"enter"}));
    EXPECT_EQ(w.widget.captureWindow(), neighbour.hWnd());
    neighbour.releaseCapture();
    neighbour.attach(nullptr);
}

TEST(ControlWidget, ClickAfterMouseUpAndDoubleClickInPlaceOfTheSecondPress) {
    Window w;
    QTest::mouseClick(w.top.windowHandle(), Qt::LeftButton, {}, QPoint(13, 14));
    EXPECT_EQ(inputOnly(w.control.log), (Log{"enter", "down 1 3,4", "up 1 3,4", "click"}));
    w.control.log.clear();
    QTest::mouseDClick(w.top.windowHandle(), Qt::LeftButton, {}, QPoint(13, 14));
    const Log expected = {"down 1 3,4", "up 1 3,4", "click", "dblclick", "up 1 3,4"};
    // Qt may report the first press of a double click as a fresh click sequence.
    const Log seen = inputOnly(w.control.log);
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(Log(seen.end() - 5, seen.end()), expected);
}

TEST(ControlWidget, KeysAndFocusReachTheControl) {
    Window w;
    w.widget.clearFocus();
    QApplication::processEvents();
    w.control.log.clear();
    w.widget.setFocus();
    QApplication::processEvents();
    QTest::keyClick(&w.widget, Qt::Key_Space);
    QTest::keyClick(&w.widget, Qt::Key_Return, Qt::ShiftModifier);
    w.widget.clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(inputOnly(w.control.log),
              (Log{"gotfocus", "keydown 32 0", "keypress 32", "keyup 32 0", "keydown 16 1",
                   "keydown 13 1", "keypress 13", "keyup 13 1", "keyup 16 0", "lostfocus"}));
}

TEST(ControlWidget, DisabledControlGetsNoMouse) {
    Window w;
    w.widget.clearFocus();
    w.widget.setEnabled(false);
    w.control.log.clear();
    EXPECT_FALSE(w.widget.enabled());
    QTest::mouseClick(w.top.windowHandle(), Qt::LeftButton, {}, QPoint(13, 14));
    EXPECT_EQ(inputOnly(w.control.log), Log{});
}

TEST(ControlWidget, DisablingTheCapturingControlReleasesTheCapture) {
    Window w;
    w.moveTo(15, 15);
    ASSERT_EQ(w.widget.captureWindow(), w.widget.hWnd());
    w.widget.setEnabled(false);
    EXPECT_EQ(w.widget.captureWindow(), 0u);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(ControlWidget, ShowsTheSurfaceWithItsImageLayersOnTop) {
    Window w;
    auto& surface = w.widget.surface();
    surface.setBackColor(common::syscolour::ButtonFace);
    surface.clear();
    surface.setPixel(0, 0, 0x000000FF);
    auto& layer = w.widget.addImageLayer();
    layer.setPicture(std::make_shared<graphics::Picture>(2, 2, 0xFF00FF00u));
    layer.setLeft(150);
    layer.setTop(75);
    const QImage shown = w.widget.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(212, 208, 200));
    EXPECT_EQ(QColor(shown.pixel(10, 5)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(shown.pixel(11, 6)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(shown.pixel(12, 5)), QColor(212, 208, 200));
}

TEST(ControlWidget, HandCursorStaysOnlyWhileTheControlHoldsTheCapture) {
    Window w;
    w.widget.setMousePointer(host::pointer::Cross);
    w.widget.showHandCursor();
    EXPECT_EQ(w.widget.cursor().shape(), Qt::PointingHandCursor);
    w.moveTo(15, 15); // the probe captures on this move: the shape is the window's own again
    EXPECT_EQ(w.widget.cursor().shape(), Qt::CrossCursor);
    w.widget.showHandCursor();
    w.moveTo(16, 15); // captured: the hand stays
    EXPECT_EQ(w.widget.cursor().shape(), Qt::PointingHandCursor);
}

TEST(DesktopPalette, TakesTheApplicationsColoursWhereQtHasARole) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Shadow, QColor(4, 5, 6));
    QApplication::setPalette(palette);
    const auto desktop = host_qt::desktopPalette();
    EXPECT_EQ(desktop.translate(common::syscolour::ButtonFace), common::rgb(1, 2, 3));
    EXPECT_EQ(desktop.translate(common::syscolour::DarkShadow3D), common::rgb(4, 5, 6));
    EXPECT_EQ(desktop.translate(common::syscolour::Desktop), common::rgb(58, 110, 165));
}

TEST(QtTimer, TicksOnTheEventLoopAtTheDesktopRate) {
    struct Counter : common::TimerListener {
        int ticks = 0;
        void timerTick() override { ++ticks; }
    } counter;
    host_qt::QtTimer timer;
    timer.setListener(&counter);
    timer.setInterval(1);
    timer.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.ticks >= 2; }, 10000));
    timer.setEnabled(false);
    const int stopped = counter.ticks;
    QTest::qWait(50);
    EXPECT_EQ(counter.ticks, stopped);
    EXPECT_EQ(timer.interval(), 1);
}

} // namespace

// The suite's own main: the application object must live on the stack of main, so that it is
// gone before Qt's global objects are.
// Listing the tests runs without the suite's environment, so the platform is set here too.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
