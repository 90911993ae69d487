#include "bar_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace progress_bar_test {
namespace {

using common::VbFalse;
using common::VbTrue;

// The setters and the tick do not handle failures: a failing step ends them and the failure
// reaches the caller. A source layer without a picture makes its painting step fail.
TEST(BarFailures, TickEndsAtTheFailingStepAndPassesTheFailureOn) {
    PlacedBar placed(5535, savedState(VbTrue, VbFalse));
    placed.timer().tick();
    const graphics::PicturePtr lastFrame = placed.bar.layers().ImgBase.picture();
    placed.bar.layers().ImgCrystal.setPicture(nullptr);

    EXPECT_THROW(placed.timer().tick(), std::logic_error);
    // Steps before the glow ran; the move and the new frame did not.
    EXPECT_EQ(placed.glowLeft(), 380);
    EXPECT_EQ(placed.bar.layers().ImgBase.picture(), lastFrame);
}

TEST(BarFailures, DisableStoresAndReportsThenFailsBeforeShowingTheTrack) {
    PlacedBar placed(5535, savedState(VbTrue, VbFalse));
    placed.timer().tick();
    placed.bar.layers().ImgBar.setPicture(nullptr);

    EXPECT_THROW(placed.bar.setEnable(VbFalse), std::logic_error);
    EXPECT_EQ(placed.bar.Enable(), VbFalse);
    EXPECT_EQ(placed.host.changeReports(), std::vector<std::string>{"Enable"});
    EXPECT_EQ(placed.glowLeft(), 380); // the glow reset after the painting never ran
}

} // namespace
} // namespace progress_bar_test
