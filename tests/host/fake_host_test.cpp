/*
 * Drives a FakeControlHost by hand and checks what it delivers, through the ProbeControl's log or
 * the host's own state: sizes kept in whole pixels, the order of resize and paint, the property
 * lifecycle, pointer capture, click sequences, disabled input, masks, timers and image layers.
 * Each test builds a Hosted pair and steps the host with explicit calls, with no event loop. The
 * last test checks PictureBuffer on its own, without a host.
 */
#include "fake_control_host.h"
#include "host/picture_buffer.h"
#include "probe_control.h"

#include <gtest/gtest.h>

namespace {

using hosttest::ProbeControl;
using Log = std::vector<std::string>;

// The host is declared first so that it exists when the probe binds its reference to it. The pixel
// scale mode makes scaleWidth and scaleHeight come out in pixels.
struct Hosted {
    testsupport::FakeControlHost host;
    ProbeControl control{host};
    Hosted() {
        host.attach(control);
        host.setScaleMode(graphics::ScaleUnit::Pixels);
    }
};

// At 15 twips a pixel, 1200 twips is exactly 80 pixels, and 500 twips is 33.3 pixels, kept as 33
// and read back as 495. Each size change logs resize then paint, because the probe paints from
// resize. Setting the same width again sends nothing.
TEST(FakeHost, SizeInTwipsIsKeptInWholePixelsAndResizeArrivesAtOnce) {
    Hosted h;
    h.host.setWidth(1200);
    h.host.setHeight(500);
    EXPECT_EQ(h.host.width(), 1200);
    EXPECT_EQ(h.host.height(), 495); // 33.3 pixels become 33
    EXPECT_EQ(h.host.scaleWidth(), 80);
    EXPECT_EQ(h.host.surface().width(), 80);
    EXPECT_EQ(h.control.log, (Log{"resize", "paint", "resize", "paint"}));
    h.control.log.clear();
    h.host.setWidth(1200);
    EXPECT_TRUE(h.control.log.empty());
    h.host.setScaleMode(graphics::ScaleUnit::Twips);
    EXPECT_EQ(h.host.scaleHeight(), 495);
}

TEST(FakeHost, ResizeFromInsidePaintNestsARepaint) {
    Hosted h;
    h.host.setHeight(375);
    h.control.log.clear();
    h.control.minimumWidth = 375;
    // The probe's paint finds the width below its minimum of 375 and sets it, and the host resizes
    // at once, inside that paint. The nested resize paints again with the width already 375, so it
    // goes no further, and the outer paint then logs that it continues.
    h.host.paint();
    EXPECT_EQ(h.control.log, (Log{"paint", "resize", "paint", "paint continues"}));
    EXPECT_EQ(h.host.width(), 375);
}

TEST(FakeHost, RecordsChangeReportsAndDrivesTheLifecycle) {
    Hosted h;
    h.host.propertyChanged("ButtonStyle");
    h.host.propertyChanged("Value");
    EXPECT_EQ(h.host.changeReports(), (std::vector<std::string>{"ButtonStyle", "Value"}));
    host::PropertyBag bag;
    bag.set("answer", std::int32_t{7});
    h.host.initialise();
    // The bag was written with a lower-case key and still reads as Answer, so restore logs read 7.
    // save calls writeProperties, which stores 42 because it differs from the default 0.
    h.host.restore(bag);
    h.host.show();
    EXPECT_EQ(h.control.log, (Log{"init", "read 7", "show"}));
    EXPECT_EQ(h.host.save().readLong("Answer", 0), 42);
}

TEST(FakeHost, LeavingIsSeenAndCaptureFollowsThePointer) {
    Hosted h;
    // 300 by 150 twips is 20 by 10 pixels. (5, 5) enters and the probe captures, and (19, 9) is
    // still inside. (40, 9) is outside but reaches the probe through the capture, so the probe
    // logs leave and releases. After that, (50, 9) is dropped.
    h.host.setWidth(300);
    h.host.setHeight(150);
    h.control.log.clear();
    h.host.moveMouse(30, 30); // outside, never inside: nothing delivered
    h.host.moveMouse(5, 5);
    EXPECT_EQ(h.host.captureWindow(), testsupport::FakeControlHost::ThisWindow);
    h.host.moveMouse(19, 9);
    h.host.moveMouse(40, 9);
    EXPECT_EQ(h.host.captureWindow(), 0u);
    h.host.moveMouse(50, 9); // gone: no more moves
    EXPECT_EQ(h.control.log, (Log{"enter", "leave"}));
}

TEST(FakeHost, ClickFollowsMouseUpAndDoubleClickReplacesTheSecondPress) {
    Hosted h;
    h.host.setWidth(300);
    h.host.setHeight(150);
    h.host.moveMouse(3, 4);
    h.control.log.clear();
    h.host.clickMouse();
    EXPECT_EQ(h.control.log, (Log{"down 1 3,4", "up 1 3,4", "click"}));
    h.control.log.clear();
    // The first press of the double click comes as a full click. The dblclick takes the place of
    // the second press and is followed only by its release.
    h.host.doubleClickMouse();
    EXPECT_EQ(h.control.log, (Log{"down 1 3,4", "up 1 3,4", "click", "dblclick", "up 1 3,4"}));
    h.control.log.clear();
    // The right button gets down and up with button 2, but no click.
    h.host.clickMouse(host::mouse::Right);
    EXPECT_EQ(h.control.log, (Log{"down 2 3,4", "up 2 3,4"}));
}

TEST(FakeHost, DisabledControlGetsNoInput) {
    Hosted h;
    h.host.setWidth(300);
    h.host.setHeight(150);
    h.host.setEnabled(false);
    h.control.log.clear();
    // While the control is disabled, moves, clicks and keys all leave the log empty.
    h.host.moveMouse(3, 4);
    h.host.clickMouse();
    h.host.pressKey(32);
    EXPECT_TRUE(h.control.log.empty());
    h.host.setEnabled(true);
    // Ctrl arrives as shift 2 on the key press. releaseKey is given no modifiers, so the key-up
    // carries 0.
    h.host.pressKey(13, host::shift::Ctrl);
    h.host.typeCharacter(97);
    h.host.releaseKey(13);
    h.host.focusIn();
    EXPECT_EQ(h.control.log, (Log{"keydown 13 2", "keypress 97", "keyup 13 0", "gotfocus"}));
}

TEST(FakeHost, MaskCombinesRegionAndTransparency) {
    Hosted h;
    h.host.setWidth(150);
    h.host.setHeight(75);
    auto& surface = h.host.surface();
    surface.setBackColor(0x00FFFFFF);
    surface.clear();
    surface.setPixel(2, 2, 0);
    surface.setPixel(8, 4, 0);
    // 150 by 75 twips is 10 by 5 pixels. While the back style is opaque, the whole rectangle is
    // visible, black pixels included.
    EXPECT_EQ(h.host.visibleRegion(), graphics::Region::rectangle(0, 0, 10, 5));
    h.host.setBackStyle(host::BackStyleTransparent);
    h.host.setMaskColor(0x00FFFFFF);
    h.host.setMaskPicture(std::make_shared<graphics::Picture>(surface.image()));
    // The visible region is the polygon intersected with the pixels that differ from the white
    // key. (2, 2) is black and inside the square, (8, 4) is black but outside it, and (1, 1) is
    // white and inside it.
    const graphics::Point corners[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    h.host.setWindowRegion(graphics::Region::polygon(corners), true);
    const auto visible = h.host.visibleRegion();
    EXPECT_TRUE(visible.contains(2, 2));
    EXPECT_FALSE(visible.contains(8, 4)); // outside the region
    EXPECT_FALSE(visible.contains(1, 1)); // mask colour
}

TEST(FakeHost, TimersTickOnDemandAndAreForgottenWhenDropped) {
    struct Counter : common::TimerListener {
        int ticks = 0;
        void timerTick() override { ++ticks; }
    } counter;
    Hosted h;
    auto timer = h.host.createTimer();
    timer->setListener(&counter);
    timer->setInterval(1);
    // tickTimers returns how many timers it ticked: 0 while the timer is disabled, 1 once it is
    // enabled.
    EXPECT_EQ(h.host.tickTimers(), 0);
    timer->setEnabled(true);
    EXPECT_EQ(h.host.tickTimers(), 1);
    EXPECT_EQ(counter.ticks, 1);
    ASSERT_EQ(h.host.timers().size(), 1u);
    EXPECT_EQ(h.host.timers()[0]->interval(), 1);
    // Dropping the only handle removes the timer from the host's list, so nothing is left to tick.
    timer.reset();
    EXPECT_TRUE(h.host.timers().empty());
    EXPECT_EQ(h.host.tickTimers(), 0);
}

TEST(ImageLayers, DrawnInOrderInTwipsStretchedOrNatural) {
    Hosted h;
    h.host.setWidth(150);
    h.host.setHeight(75);
    h.host.surface().setBackColor(0x00FFFFFF);
    h.host.surface().clear();
    auto& bottom = h.host.addImageLayer();
    bottom.setPicture(std::make_shared<graphics::Picture>(1, 1, 0xFF0000FFu));
    bottom.setStretch(true);
    bottom.setLeft(15);
    bottom.setTop(0);
    bottom.setWidth(60);
    bottom.setHeight(30);
    auto& top = h.host.addImageLayer();
    top.setPicture(std::make_shared<graphics::Picture>(2, 2, 0xFF00FF00u));
    top.setLeft(30);
    top.setTop(15);
    top.setWidth(600); // not stretched: natural size
    // At 15 twips a pixel, the stretched bottom layer covers x 1 to 4 and y 0 to 1. The top layer
    // keeps its natural 2 by 2 size at (2, 1), covering x 2 to 3 and y 1 to 2, and wins where the
    // two overlap. The composed pixels come back without the pictures' top byte.
    const auto image = h.host.composedImage();
    EXPECT_EQ(image.pixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(image.pixel(1, 0), 0x000000FFu);
    EXPECT_EQ(image.pixel(4, 1), 0x000000FFu);
    EXPECT_EQ(image.pixel(5, 0), 0x00FFFFFFu);
    EXPECT_EQ(image.pixel(2, 1), 0x0000FF00u);
    EXPECT_EQ(image.pixel(3, 2), 0x0000FF00u);
    EXPECT_EQ(image.pixel(4, 2), 0x00FFFFFFu);
    top.setVisible(false);
    EXPECT_EQ(h.host.composedImage().pixel(2, 1), 0x000000FFu);
    // The surface itself is untouched.
    EXPECT_EQ(h.host.surface().pixel(1, 0), 0x00FFFFFFu);
}

TEST(PictureBuffer, SunkenFrameMakesTheSurfaceFourPixelsSmaller) {
    host::PictureBuffer buffer;
    buffer.setOuterWidth(2767.5); // 184.5 pixels: 184
    buffer.setOuterHeight(375);
    EXPECT_EQ(buffer.surface().width(), 180);
    EXPECT_EQ(buffer.surface().height(), 21);
    // 315 twips is the 21 inner pixels at 15 twips each.
    EXPECT_EQ(buffer.scaleHeight(), 315);
    buffer.clear();
    EXPECT_EQ(buffer.surface().pixel(0, 0), 0x00FFFFFFu);
    const graphics::Picture bar(229, 15, 0xFF808080u);
    // The bar lands 1 pixel across and 10 down, 200 pixels wide and 15 high. The 180 by 21 surface
    // clips it to x 1 to 179 and y 10 to 20, and the checks probe just inside and just outside
    // those edges.
    buffer.paintPicture(bar, 15, 150, 3000.0); // 200 pixels wide, natural height 15
    EXPECT_EQ(buffer.surface().pixel(1, 10), 0x00808080u);
    EXPECT_EQ(buffer.surface().pixel(179, 20), 0x00808080u);
    EXPECT_EQ(buffer.surface().pixel(0, 10), 0x00FFFFFFu);
    EXPECT_EQ(buffer.surface().pixel(1, 9), 0x00FFFFFFu);
    const auto image = buffer.image();
    EXPECT_EQ(image->width(), 180);
    EXPECT_EQ(image->colour(1, 10), 0x00808080u);
    buffer.setBorderPixels(0);
    EXPECT_EQ(buffer.surface().width(), 184);
}

} // namespace
