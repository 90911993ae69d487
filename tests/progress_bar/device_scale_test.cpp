// The bar on a screen with more device pixels than pixels: its layers are filtered to the device
// size, so the screen image covers every device pixel and looks like the image at scale 1.
#include "bar_fixture.h"
#include "common/colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using common::VbFalse;
using common::VbTrue;
using progress_bar_test::PlacedBar;
using progress_bar_test::savedState;

// Whether each channel of `device` lies within those of the pixels around (x, y) at scale 1, give
// or take a few levels: filtering mixes neighbours, it makes no new colours.
bool withinNeighbours(common::Colour device, const graphics::Surface& one, int x, int y) {
    constexpr int Slack = 8;
    int (*const channels[])(common::Colour) = {common::redOf, common::greenOf, common::blueOf};
    for (const auto channel : channels) {
        int low = 255;
        int high = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const common::Colour c = one.pixel(std::clamp(x + dx, 0, one.width() - 1),
                                                   std::clamp(y + dy, 0, one.height() - 1));
                low = std::min(low, static_cast<int>(channel(c)));
                high = std::max(high, static_cast<int>(channel(c)));
            }
        const int value = channel(device);
        if (value < low - Slack || value > high + Slack)
            return false;
    }
    return true;
}

struct StateCase {
    const char* name;
    host::PropertyBag saved;
    int ticks;
};

TEST(BarAtDeviceScale, ScreenCoversEveryDevicePixelAsAtScaleOne) {
    const StateCase states[] = {
        {"idle", {}, 0},
        {"sweeping", savedState(VbTrue, VbFalse), 12},
    };
    for (const StateCase& state : states) {
        PlacedBar one(5535, state.saved);
        for (int i = 0; i < state.ticks; ++i)
            one.timer().tick();
        const graphics::Surface expected = one.host.composedImage();
        for (double scale : {1.5, 2.0}) {
            PlacedBar scaled(5535, state.saved);
            scaled.host.setDeviceScale(scale);
            for (int i = 0; i < state.ticks; ++i)
                scaled.timer().tick();
            const graphics::Surface screen = scaled.host.composedImage();
            const graphics::DeviceGrid grid(scale);
            const std::string where = std::string(state.name) + " at " + std::to_string(scale);
            ASSERT_EQ(screen.width(), expected.width()) << where;
            ASSERT_EQ(screen.deviceWidth(), grid.edge(expected.width())) << where;
            ASSERT_EQ(screen.deviceHeight(), grid.edge(expected.height())) << where;
            int strays = 0;
            for (int y = 0; y < screen.deviceHeight(); ++y)
                for (int x = 0; x < screen.deviceWidth(); ++x)
                    strays += !withinNeighbours(
                        screen.pixels()[static_cast<std::size_t>(y * screen.deviceWidth() + x)],
                        expected, grid.logicalOf(x), grid.logicalOf(y));
            EXPECT_LT(strays, screen.deviceWidth() * screen.deviceHeight() / 200) << where;
        }
    }
}

} // namespace
