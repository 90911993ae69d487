/*
 * Paints a real ShapeButton inside FakeControlHost and checks what its outline step leaves behind.
 * It covers the focus outline's dotting pattern and the window region each shape hands to the
 * host, or takes back from it.
 */
#include "controls/shape_button/core/shape_button.h"
#include "graphics/region.h"
#include "fake_control_host.h"

#include <gtest/gtest.h>

namespace outline_test {
namespace {

constexpr common::Colour FocusGrey = 0x00D1D1D1u;
constexpr common::Colour Black = 0x00000000u;

// A real button in a fake container: the outline as the paint routine calls it.
struct PaintedButton {
    testsupport::FakeControlHost host;
    shape_button::ShapeButton button{host};

    // The host takes sizes at 15 units per pixel, so 75 pixels becomes 1125.
    PaintedButton(int w, int h) {
        host.attach(button);
        host.initialise();
        button.setCaption(u"");
        host.setWidth(w * 15.0);
        host.setHeight(h * 15.0);
    }
};

TEST(OutlineInButton, FocusOutlineIsDottedBlackWhereBothCoordinatesAreEven) {
    PaintedButton b(75, 25);
    b.button.setButtonStyle(1);
    b.host.focusIn();

    const graphics::Surface& s = b.host.surface();
    // (4, 4) -> (4, 20) -> (70, 20) -> (70, 4) -> (4, 4): the focus dotting pass leaves the
    // outline grey except where both coordinates are even.
    for (int x = 4; x <= 70; ++x)
        for (int y = 4; y <= 20; ++y) {
            // Only the four edges of the (4, 4)-(70, 20) rectangle are checked; interior pixels
            // are skipped.
            if (x != 4 && x != 70 && y != 4 && y != 20)
                continue;
            // For example (4, 4) is black, while (5, 4) and (4, 5) stay grey.
            const common::Colour expected = (x % 2 == 0 && y % 2 == 0) ? Black : FocusGrey;
            EXPECT_EQ(s.pixel(x, y), expected) << x << ", " << y;
        }
}

TEST(OutlineInButton, RoundedShapeHandsItsRegionToTheWindowAndRectangleTakesItBack) {
    PaintedButton b(75, 25);
    // Shape 1 sets a round-rect region with 15 x 15 corners, so corner pixel (0, 0) is cut from
    // what is visible.
    b.button.setButtonShape(1);
    ASSERT_TRUE(b.host.windowRegion().has_value());
    EXPECT_EQ(*b.host.windowRegion(), graphics::Region::roundRect(0, 0, 75, 25, 15, 15));
    EXPECT_FALSE(b.host.visibleRegion().contains(0, 0));

    b.button.setButtonShape(0);
    EXPECT_FALSE(b.host.windowRegion().has_value());
    EXPECT_TRUE(b.host.visibleRegion().contains(0, 0)) << "the corners show again";
}

TEST(OutlineInButton, ShapeWithoutOutlineKeepsThePreviousRegion) {
    PaintedButton b(40, 40);
    b.button.setButtonShape(2);
    ASSERT_TRUE(b.host.windowRegion().has_value());
    const graphics::Region diamond = *b.host.windowRegion();

    // Shape 11 sets no region of its own, so the diamond's region stays on the window.
    b.button.setButtonShape(11);
    ASSERT_TRUE(b.host.windowRegion().has_value());
    EXPECT_EQ(*b.host.windowRegion(), diamond);
}

} // namespace
} // namespace outline_test
