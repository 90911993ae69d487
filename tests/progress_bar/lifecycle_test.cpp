/*
 * Exercises the VistaProgress bar's lifecycle on test hosts: initialising a new instance, reading
 * saved Enable and Pause values, and writing them back. Each test builds a host, attaches the bar,
 * then triggers initialise, a property read or a save. It then checks the host size, the two
 * flags, the change reports and the widths of the display layer and picture buffer. The buffer's
 * outer width is always half the control width. After a property read or save, the display is 20
 * twips narrower than the control.
 */
#include "bar_fixture.h"

#include <gtest/gtest.h>

namespace progress_bar_test {
namespace {

using common::VbFalse;
using common::VbTrue;

TEST(BarInitialise, NewInstanceGetsTheMinimumWidthAndAFullWidthDisplay) {
    ExactTwipsHost host;
    progress_bar::VistaProgress bar(host);
    host.attachExact(bar);
    host.initialise();

    // A new instance is raised to the minimum of 650 by 255 twips, both flags start False, and
    // nothing is reported.
    EXPECT_EQ(host.width(), 650);
    EXPECT_EQ(host.height(), 255);
    EXPECT_EQ(bar.Enable(), VbFalse);
    EXPECT_EQ(bar.Pause(), VbFalse);
    EXPECT_TRUE(host.changeReports().empty());
    // Here the display layer is as wide as the control, not 20 narrower.
    EXPECT_EQ(bar.layers().ImgBase.width(), 650);
    // Half the 650-twip width.
    EXPECT_EQ(bar.picTemp().outerWidth(), 325);
}

TEST(BarInitialise, LeavesAWideEnoughInstanceAsItIs) {
    ExactTwipsHost host;
    progress_bar::VistaProgress bar(host);
    host.attachExact(bar);
    host.setWidth(5535);
    host.initialise();
    EXPECT_EQ(host.width(), 5535);
    EXPECT_EQ(bar.layers().ImgBase.width(), 5535);
}

TEST(BarReadProperties, StoresTheSavedValuesWithoutReportingOrTouchingTheTimer) {
    PlacedBar placed(5535, savedState(VbTrue, VbTrue));
    EXPECT_EQ(placed.bar.Enable(), VbTrue);
    EXPECT_EQ(placed.bar.Pause(), VbTrue);
    EXPECT_TRUE(placed.host.changeReports().empty());
    EXPECT_TRUE(placed.timer().enabled());
    EXPECT_EQ(placed.timer().interval(), 1);
    // 5535 less 20 for the display; the buffer is 5535 / 2 = 2767.5.
    EXPECT_EQ(placed.bar.layers().ImgBase.width(), 5515);
    EXPECT_FLOAT_EQ(static_cast<float>(placed.bar.picTemp().outerWidth()), 2767.5f);
}

TEST(BarReadProperties, MissingKeysReadAsFalseAndKeysMatchWithoutCase) {
    host::PropertyBag bag;
    bag.set("eNaBlE", VbTrue);
    PlacedBar placed(5535, bag);
    EXPECT_EQ(placed.bar.Enable(), VbTrue);
    EXPECT_EQ(placed.bar.Pause(), VbFalse);
}

TEST(BarReadProperties, SkipsAValueOfTheWrongKindAndReadsTheRest) {
    host::PropertyBag bag;
    // A string under Pause is passed over without stopping the read, so Enable is still read and
    // the layout still runs.
    bag.set("Pause", std::u16string(u"not a boolean"));
    bag.set("Enable", VbTrue);
    PlacedBar placed(5535, bag);
    EXPECT_EQ(placed.bar.Pause(), VbFalse);
    EXPECT_EQ(placed.bar.Enable(), VbTrue);
    EXPECT_EQ(placed.bar.layers().ImgBase.width(), 5515);
}

TEST(BarWriteProperties, SavesOnlyWhatDiffersFromFalse) {
    PlacedBar placed;
    EXPECT_TRUE(placed.host.save().isEmpty());

    placed.bar.setEnable(VbTrue);
    placed.bar.setPause(VbTrue);
    const host::PropertyBag saved = placed.host.save();
    EXPECT_EQ(saved.entries().size(), 2u);
    EXPECT_EQ(saved.readBool("Enable", VbFalse), VbTrue);
    EXPECT_EQ(saved.readBool("Pause", VbFalse), VbTrue);

    PlacedBar restored(5535, saved);
    EXPECT_EQ(restored.bar.Enable(), VbTrue);
    EXPECT_EQ(restored.bar.Pause(), VbTrue);
}

TEST(BarWriteProperties, KeepsTheDisplayAndBufferWidthsOfTheRule) {
    PlacedBar placed;
    // Saving applies the layout again, so a display width changed by hand returns to 5515.
    placed.bar.layers().ImgBase.setWidth(100);
    placed.host.save();
    EXPECT_EQ(placed.bar.layers().ImgBase.width(), 5515);
    EXPECT_FLOAT_EQ(static_cast<float>(placed.bar.picTemp().outerWidth()), 2767.5f);
}

} // namespace
} // namespace progress_bar_test
