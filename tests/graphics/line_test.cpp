/*
 * Checks moveTo and lineTo against a fixed rule: step along the major axis, round the minor
 * offset, draw the first pixel and leave the last one off. The polyline tests rebuild each edge
 * with graphics::linePixels and count how often each pixel is hit. Because every segment omits its
 * end pixel, which is the next segment's start, a closed outline inks each pixel exactly once and
 * comes back to its starting point.
 */
#include "graphics/geometry.h"
#include "pixel_set.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using graphics::Point;
using graphicstest::inked;
using graphicstest::paperSurface;
using graphicstest::PixelSet;

struct LineCase {
    const char* name;
    Point to; // from (10, 10)
    std::vector<Point> pixels;
};

// Expected pixels follow the rule: step along the major axis, minor offset rounded to nearest
// with halves back towards the start; first pixel in, last pixel out.
const LineCase lineCases[] = {
    {"octant 1 (+x, shallow)", {15, 12}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}}},
    {"octant 2 (+y, steep)", {12, 15}, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {12, 14}}},
    {"octant 3 (-x, steep)", {8, 15}, {{10, 10}, {10, 11}, {9, 12}, {9, 13}, {8, 14}}},
    {"octant 4 (-x, shallow)", {5, 12}, {{10, 10}, {9, 10}, {8, 11}, {7, 11}, {6, 12}}},
    {"octant 5 (-x, -y shallow)", {5, 8}, {{10, 10}, {9, 10}, {8, 9}, {7, 9}, {6, 8}}},
    {"octant 6 (-y, steep)", {8, 5}, {{10, 10}, {10, 9}, {9, 8}, {9, 7}, {8, 6}}},
    {"octant 7 (+x, -y steep)", {12, 5}, {{10, 10}, {10, 9}, {11, 8}, {11, 7}, {12, 6}}},
    {"octant 8 (+x, -y shallow)", {15, 8}, {{10, 10}, {11, 10}, {12, 9}, {13, 9}, {14, 8}}},
    {"horizontal", {13, 10}, {{10, 10}, {11, 10}, {12, 10}}},
    {"vertical up", {10, 7}, {{10, 10}, {10, 9}, {10, 8}}},
    {"diagonal", {7, 13}, {{10, 10}, {9, 11}, {8, 12}}},
    {"exact halves go back to the start", {14, 12}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},
    {"one pixel long", {11, 10}, {{10, 10}}},
    {"zero length draws nothing", {10, 10}, {}},
};

// For (15, 12) the line runs dx 5 and dy 2, so step i moves y by 2i/5: 0.4, 0.8, 1.2 and 1.6 round
// to 0, 1, 1 and 2. For (14, 12), step 1 gives exactly 0.5, which goes back to row 10. The current
// position ends at the target even when nothing is drawn.
TEST(Line, CoversFirstPixelNotLastInEveryOctant) {
    for (const auto& c : lineCases) {
        auto surface = paperSurface(20, 20);
        surface.moveTo(10, 10);
        surface.lineTo(c.to.x, c.to.y);
        EXPECT_EQ(inked(surface), graphicstest::pixelSet(c.pixels)) << c.name;
        EXPECT_EQ(surface.currentPosition(), c.to) << c.name;
    }
}

TEST(Line, MoveToReturnsThePreviousPosition) {
    auto surface = paperSurface(4, 4);
    surface.moveTo(1, 2);
    EXPECT_EQ(surface.moveTo(3, 0), (Point{1, 2}));
}

// The line starts at x -3 and runs past x 4; only the pixels on the surface are inked, so row 2
// fills completely.
TEST(Line, ClipsToTheSurface) {
    auto surface = paperSurface(5, 5);
    surface.moveTo(-3, 2);
    surface.lineTo(9, 2);
    EXPECT_EQ(inked(surface), (PixelSet{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}));
}

TEST(Polyline, ClosedOutlineDrawsEachEdgePixelOnce) {
    const std::vector<Point> shapes[] = {
        {{2, 2}, {8, 2}, {8, 6}, {2, 6}, {2, 2}},
        {{0, 6}, {6, 12}, {12, 6}, {6, 0}, {0, 6}},
        {{1, 1}, {13, 4}, {3, 11}, {1, 1}},
    };
    for (const auto& shape : shapes) {
        std::map<std::pair<int, int>, int> hits;
        for (std::size_t i = 0; i + 1 < shape.size(); ++i)
            for (const Point& p : graphics::linePixels(shape[i], shape[i + 1]))
                ++hits[{p.x, p.y}];
        PixelSet expected;
        for (const auto& [pixel, count] : hits) {
            // A count above 1 would mean two segments share a pixel, which the omitted end pixel
            // prevents.
            EXPECT_EQ(count, 1) << pixel.first << "," << pixel.second;
            expected.insert(pixel);
        }
        auto surface = paperSurface(16, 16);
        surface.polyline(shape);
        EXPECT_EQ(inked(surface), expected);
        EXPECT_EQ(surface.currentPosition(), shape.back());
    }
}

TEST(Polyline, RectangleOutlineIsExact) {
    auto surface = paperSurface(7, 5);
    const Point outline[] = {{0, 0}, {0, 4}, {6, 4}, {6, 0}, {0, 0}};
    // The outline runs along the surface edges, and the closing segment stops just short of (0,
    // 0), which the first segment has already drawn, so the border comes out whole with no gaps.
    surface.polyline(outline);
    const std::vector<std::string> expected = {
        "#######", "#.....#", "#.....#", "#.....#", "#######",
    };
    EXPECT_EQ(graphicstest::picture(surface), expected);
}

} // namespace
