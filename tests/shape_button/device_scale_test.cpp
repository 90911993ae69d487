// The button on a screen with more device pixels than pixels: its layout, window region and
// hit area stay in pixels, its caption is drawn in the outline face at the scaled size.
#include "button_fixture.h"
#include "controls/shape_button/button_enums.h"
#include "graphics/ansi_text.h"
#include "outline_ink.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace shape_button;
using shape_button_test::NewButton;
using testsupport::InkBox;

constexpr common::Colour CaptionColour = 0x00123456;
const std::u16string Caption = u"打开文件";

struct ShapeCase {
    const char* name;
    std::int32_t shape;
    int width;
    int height;
};

constexpr ShapeCase Shapes[] = {
    {"rectangle", ShapeRectangle, 96, 30}, {"round rectangle", ShapeRoundRect, 96, 30},
    {"diamond", ShapeDiamond, 90, 90},     {"triangle", ShapeTriangleDown, 90, 90},
    {"arrow", ShapeArrowRight, 90, 90},
};

// A button of `shape` with a plain caption, painted at `scale` device pixels per pixel.
struct ScaledButton : NewButton {
    ScaledButton(const ShapeCase& shape, double scale) {
        host.setDeviceScale(scale);
        resizePixels(shape.width, shape.height);
        button.setButtonShape(shape.shape);
        button.setFont({u"宋体", 9.0});
        button.setForeColor(CaptionColour);
        button.setCaption(Caption);
    }

    InkBox captionInk() {
        const graphics::Surface& surface = host.surface();
        InkBox ink;
        for (int y = 0; y < surface.deviceHeight(); ++y)
            for (int x = 0; x < surface.deviceWidth(); ++x)
                if (surface.pixels()[static_cast<std::size_t>(y * surface.deviceWidth() + x)] ==
                    CaptionColour)
                    ink.add(x, y);
        return ink;
    }
};

TEST(ShapeButtonAtDeviceScale, SameShapeAndLayoutLargerCaption) {
    for (const ShapeCase& shape : Shapes) {
        ScaledButton one(shape, 1.0);
        const InkBox inkOne = one.captionInk();
        ASSERT_GT(inkOne.count, 0) << shape.name;
        for (double scale : {1.5, 2.0}) {
            ScaledButton scaled(shape, scale);
            const std::string where = std::string(shape.name) + " at " + std::to_string(scale);
            const graphics::DeviceGrid grid(scale);
            EXPECT_EQ(scaled.host.width(), one.host.width()) << where;
            EXPECT_EQ(scaled.host.height(), one.host.height()) << where;
            EXPECT_EQ(scaled.host.surface().deviceWidth(), grid.edge(one.host.surface().width()));
            EXPECT_EQ(scaled.host.windowRegion(), one.host.windowRegion()) << where;
            EXPECT_EQ(scaled.host.visibleRegion(), one.host.visibleRegion()) << where;
            EXPECT_EQ(scaled.button.paintMembers().CaptionBox.x,
                      one.button.paintMembers().CaptionBox.x)
                << where;

            const InkBox ink = scaled.captionInk();
            EXPECT_NEAR(static_cast<double>(ink.height()) / inkOne.height(), scale, 0.3) << where;
            EXPECT_NEAR(static_cast<double>(ink.width()) / inkOne.width(), scale, 0.3) << where;
        }
    }
}

// At 2 the caption is the outline face at twice the pixel size, in the place the caption box
// gives it (a device pixel either way).
TEST(ShapeButtonAtDeviceScale, CaptionMatchesTheOutlineFaceAtTwiceTheSize) {
    ScaledButton two(Shapes[0], 2.0);
    const auto& box = two.button.paintMembers().CaptionBox;
    const InkBox reference =
        testsupport::outlineSongInk(graphics::ansiVisibleText(Caption), 24, 2 * box.x, 2 * box.y);
    const InkBox ink = two.captionInk();
    testsupport::expectInkNear(ink, reference);
}

// The pointer arrives in pixels, as the window reports it whatever the scale: a click in the
// middle is the button's, and a repaint on a new scale keeps the hover look.
TEST(ShapeButtonAtDeviceScale, PointerInPixelsReachesTheButton) {
    for (double scale : {1.0, 1.5, 2.0}) {
        ScaledButton b(Shapes[2], scale);
        b.host.moveMouse(45, 45);
        EXPECT_EQ(b.button.flags().IsHovering, std::optional<bool>(true)) << scale;
        b.host.clickMouse();
        EXPECT_EQ(std::count(b.log.events.begin(), b.log.events.end(), "Click"), 1) << scale;
        b.host.moveMouse(200, 200);
        EXPECT_EQ(b.button.flags().IsHovering, std::optional<bool>(false)) << scale;
    }
}

// A new scale has the button paint itself again at once, at the new device size.
TEST(ShapeButtonAtDeviceScale, RepaintsWhenTheScaleChanges) {
    ScaledButton b(Shapes[0], 1.0);
    const InkBox before = b.captionInk();
    b.host.setDeviceScale(2.0);
    const InkBox after = b.captionInk();
    ASSERT_GT(after.count, 0);
    EXPECT_NEAR(static_cast<double>(after.height()) / before.height(), 2.0, 0.3);
    b.host.setDeviceScale(1.0);
    EXPECT_EQ(b.captionInk().count, before.count);
}

} // namespace
