// Where a picture lies inside a fixed frame, and the size that fits a bound: shapes worked
// out by hand.
#include "plan/picture_fit.h"

#include <gtest/gtest.h>

namespace {

using tool::PictureArea;

struct ShapeCase {
    int width;
    int height;
    AVRational sampleAspect;
    int rotation;
    double shape;
};

TEST(PictureFit, DisplayShapeCountsPixelShapeAndTurn) {
    const ShapeCase cases[] = {
        {1920, 1080, {1, 1}, 0, 16.0 / 9},   {1920, 1080, {1, 1}, 90, 9.0 / 16},
        {1920, 1080, {1, 1}, 270, 9.0 / 16}, {1920, 1080, {1, 1}, 180, 16.0 / 9},
        {720, 576, {64, 45}, 0, 16.0 / 9},   {720, 576, {64, 45}, 90, 9.0 / 16},
        {640, 480, {0, 1}, 0, 4.0 / 3}};
    for (const ShapeCase& c : cases) {
        EXPECT_NEAR(tool::displayShape(c.width, c.height, c.sampleAspect, c.rotation), c.shape,
                    1e-9)
            << c.width << "x" << c.height << " " << c.rotation;
    }
}

struct FitCase {
    double pictureShape;
    int frameWidth;
    int frameHeight;
    double frameShape;
    PictureArea area;
};

TEST(PictureFit, FitInsideKeepsTheShapeBetweenBars) {
    const FitCase cases[] = {
        // 16:9 into 4:3: bars above and below.
        {16.0 / 9, 320, 240, 4.0 / 3, {320, 180, 0, 30}},
        // 9:16 into 4:3: bars left and right.
        {9.0 / 16, 320, 240, 4.0 / 3, {136, 240, 92, 0}},
        // 4:3 into a 16:9 frame of square pixels.
        {4.0 / 3, 1280, 720, 16.0 / 9, {960, 720, 160, 0}},
        // Within 2 %: 368x208 is 1.769, 16:9 is 1.778.
        {16.0 / 9, 368, 208, 368.0 / 208, {368, 208, 0, 0}},
        // Just beyond 2 %: bars of two pixels.
        {1.3334 * 1.021, 320, 240, 4.0 / 3, {320, 236, 0, 2}},
        // A frame of wide pixels shown as 16:9: 4:3 fills 3/4 of its width.
        {4.0 / 3, 320, 240, 16.0 / 9, {240, 240, 40, 0}},
        // H.263's 176x144 for a 16:9 picture.
        {16.0 / 9, 176, 144, 176.0 / 144, {176, 100, 0, 22}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(tool::fitInside(c.pictureShape, c.frameWidth, c.frameHeight, c.frameShape),
                  c.area)
            << c.pictureShape << " into " << c.frameWidth << "x" << c.frameHeight;
    }
}

struct WithinCase {
    double pictureShape;
    int height;
    std::pair<int, int> size;
};

TEST(PictureFit, FitWithinShrinksAndNeverEnlarges) {
    const WithinCase cases[] = {
        {16.0 / 9, 1080, {1280, 720}}, {9.0 / 16, 1920, {406, 720}}, {4.0 / 3, 1080, {960, 720}},
        {21.0 / 9, 1080, {1280, 548}}, {16.0 / 9, 480, {854, 480}},  {4.0 / 3, 240, {320, 240}},
    };
    for (const WithinCase& c : cases) {
        EXPECT_EQ(tool::fitWithin(c.pictureShape, c.height, 1280, 720), c.size)
            << c.pictureShape << " " << c.height;
    }
}

} // namespace
