/*
 * Checks the shared set of bar pictures returned by barPictures(): each picture's design size and
 * full opacity, the top-to-bottom shading of the track body, and how the rounded ends meet the
 * body. One parameterised test walks a table of pointers to BarPictures members, so checking
 * another picture takes only another table row.
 */
#include "controls/progress_bar/bar_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace progress_bar_test {
namespace {

struct PictureSize {
    const char* name;
    // Pointer to member that selects which picture of the set a case checks; it is applied with .*
    // to the shared instance.
    graphics::PicturePtr progress_bar::BarPictures::*picture;
    int width;
    int height;
};

class BarPicture : public ::testing::TestWithParam<PictureSize> {};

TEST_P(BarPicture, HasItsDesignSizeAndIsOpaque) {
    const PictureSize& c = GetParam();
    const graphics::PicturePtr& picture = progress_bar::barPictures().*(c.picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), c.width);
    EXPECT_EQ(picture->height(), c.height);
    // Every pixel is scanned; the ASSERT stops at the first transparent one and reports its x,y.
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            ASSERT_TRUE(picture->isOpaque(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BarPicture,
    ::testing::Values(PictureSize{"left end", &progress_bar::BarPictures::barBackLeft, 21, 15},
                      PictureSize{"body", &progress_bar::BarPictures::barBody, 229, 15},
                      PictureSize{"right end", &progress_bar::BarPictures::barBackRight, 21, 15},
                      PictureSize{"dark edge", &progress_bar::BarPictures::backRightEdge, 1, 15},
                      PictureSize{"left edge", &progress_bar::BarPictures::leftEdge, 2, 15},
                      PictureSize{"glow", &progress_bar::BarPictures::crystal, 115, 13}),
    [](const ::testing::TestParamInfo<PictureSize>& param) {
        // Test names come from the case names with spaces turned into underscores, because gtest
        // parameter names may hold only letters, digits and underscores.
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(BarPictures, TrackIsShadedFromLightAtTheTopToDarkerAtTheBottom) {
    const auto& body = *progress_bar::barPictures().barBody;
    // For the 15-row body, rows 2 through 13 must have strictly falling green; rows 0, 1 and 14
    // are not compared.
    for (int y = 2; y + 2 < body.height(); ++y)
        EXPECT_GT(common::greenOf(body.colour(0, y)), common::greenOf(body.colour(0, y + 1))) << y;
}

TEST(BarPictures, RoundedEndsAreWhiteOutsideTheirCorners) {
    const auto& left = *progress_bar::barPictures().barBackLeft;
    const auto& right = *progress_bar::barPictures().barBackRight;
    EXPECT_EQ(left.colour(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(left.colour(0, 14), 0x00FFFFFFu);
    EXPECT_EQ(right.colour(20, 0), 0x00FFFFFFu);
    EXPECT_EQ(right.colour(20, 14), 0x00FFFFFFu);
    // The straight part joins the track body.
    const auto& body = *progress_bar::barPictures().barBody;
    // Row 7 is the middle of the 15 rows; the left end's last column and the right end's first
    // column must both match body column 0.
    EXPECT_EQ(left.colour(20, 7), body.colour(0, 7));
    EXPECT_EQ(right.colour(0, 7), body.colour(0, 7));
}

} // namespace
} // namespace progress_bar_test
