// The surface at device pixel ratios other than 1: everything is still addressed in pixels, but
// drawn into device pixels (plotted pixels as blocks, gradients and pictures per device pixel,
// text at the scaled size in an outline face).
#include "graphics/ansi_text.h"
#include "graphics/device_grid.h"
#include "graphics/qt_image.h"
#include "graphics/surface.h"
#include "graphics/window_shape.h"
#include "outline_ink.h"
#include "pixel_set.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

using graphics::DeviceGrid;
using graphics::Point;
using graphics::Surface;
using graphicstest::Ink;
using graphicstest::Paper;
using testsupport::InkBox;

constexpr std::array<double, 3> Scales{1.0, 1.5, 2.0};

common::Colour devicePixel(const Surface& surface, int x, int y) {
    return surface.pixels()[static_cast<std::size_t>(y * surface.deviceWidth() + x)];
}

InkBox inkOf(const Surface& surface) {
    InkBox ink;
    for (int y = 0; y < surface.deviceHeight(); ++y)
        for (int x = 0; x < surface.deviceWidth(); ++x)
            if (devicePixel(surface, x, y) != Paper)
                ink.add(x, y);
    return ink;
}

// Every figure the outlines are made of, drawn at scale 1 and at `scale`.
void drawFigures(Surface& surface) {
    surface.moveTo(1, 1);
    surface.lineTo(17, 6);
    surface.roundRect(2, 8, 20, 19, 7, 7);
    surface.arc(22, 2, 34, 14, 34, 8, 22, 8);
    const Point triangle[] = {{24, 16}, {34, 16}, {29, 20}};
    surface.polygon(triangle);
    surface.setPixel(36, 3, 0x00123456);
}

TEST(DeviceGrid, BlocksTileTheDevicePixels) {
    for (double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        const DeviceGrid grid(scale);
        EXPECT_EQ(grid.edge(0), 0);
        EXPECT_NEAR(grid.edge(40), 40 * scale, 0.5) << scale;
        for (int d = 0; d < grid.edge(40); ++d) {
            const int x = grid.logicalOf(d);
            EXPECT_LE(grid.edge(x), d) << scale << " " << d;
            EXPECT_LT(d, grid.edge(x + 1)) << scale << " " << d;
        }
    }
    EXPECT_EQ(DeviceGrid(1.5).edge(1), 2);
    EXPECT_EQ(DeviceGrid(1.5).edge(2), 3);
}

// Lines, outlines and set pixels cover whole blocks: the device picture is the picture at
// scale 1 enlarged, so outlines stay on the pixel grid of the window's regions.
TEST(DeviceScale, PlottedPixelsCoverTheirBlock) {
    Surface one = graphicstest::paperSurface(40, 22);
    drawFigures(one);
    for (double scale : Scales) {
        Surface scaled = graphicstest::paperSurface(40, 22);
        scaled.setDeviceScale(scale);
        scaled.clear();
        EXPECT_EQ(scaled.width(), 40);
        EXPECT_EQ(scaled.deviceWidth(), DeviceGrid(scale).edge(40));
        EXPECT_EQ(scaled.deviceHeight(), DeviceGrid(scale).edge(22));
        drawFigures(scaled);
        const DeviceGrid grid(scale);
        int differing = 0;
        for (int y = 0; y < scaled.deviceHeight(); ++y)
            for (int x = 0; x < scaled.deviceWidth(); ++x)
                differing +=
                    devicePixel(scaled, x, y) != one.pixel(grid.logicalOf(x), grid.logicalOf(y));
        EXPECT_EQ(differing, 0) << scale;
        EXPECT_EQ(scaled.pixel(36, 3), 0x00123456u);
    }
}

// A gradient runs across the device pixels: twice as many steps at 2, the same colour where a
// device pixel starts a pixel.
TEST(DeviceScale, GradientsRunPerDevicePixel) {
    graphics::GradientPair pair;
    pair.vertices[0] = {0, 0, 0, 0, 0, 0};
    pair.vertices[1] = {16, 4, 0xFF00, 0xFF00, 0xFF00, 0};
    pair.rect = {0, 1};
    Surface one(16, 4);
    one.gradientFill(pair, graphics::GradientMode::Horizontal);
    Surface two(16, 4);
    two.setDeviceScale(2);
    two.gradientFill(pair, graphics::GradientMode::Horizontal);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(devicePixel(two, 2 * x, 5), one.pixel(x, 2)) << x;
        const auto red = [&](common::Colour c) { return c & 0xFFu; };
        EXPECT_GE(red(devicePixel(two, 2 * x + 1, 5)), red(one.pixel(x, 2))) << x;
        if (x < 15) {
            EXPECT_LE(red(devicePixel(two, 2 * x + 1, 5)), red(one.pixel(x + 1, 2))) << x;
        }
    }
    EXPECT_NE(devicePixel(two, 1, 0), devicePixel(two, 0, 0)) << "steps of one device pixel";
}

// A caption at 2 is the outline face at twice the size, where it would be at 1 (within a
// device pixel); its glyphs grow with the scale, and its extent in pixels stays about the same.
TEST(DeviceScale, TextIsDrawnInAnOutlineFaceAtTheScaledSize) {
    const std::u16string caption = u"打开文件";
    InkBox inkAt[3];
    graphics::Size extentAt[3];
    for (std::size_t i = 0; i < Scales.size(); ++i) {
        Surface surface = graphicstest::paperSurface(80, 24);
        surface.setDeviceScale(Scales[i]);
        surface.clear();
        surface.textOut(6, 4, caption);
        inkAt[i] = inkOf(surface);
        extentAt[i] = surface.textExtent(caption);
        ASSERT_GT(inkAt[i].count, 0) << Scales[i];
    }
    for (std::size_t i = 1; i < Scales.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(inkAt[i].height()) / inkAt[0].height(), Scales[i], 0.3)
            << Scales[i];
        EXPECT_NEAR(extentAt[i].width, extentAt[0].width, 3) << Scales[i];
        EXPECT_NEAR(extentAt[i].height, extentAt[0].height, 3) << Scales[i];
    }

    // As a caption, the text is cut to its first bytes in the code page: "打开".
    const InkBox reference =
        testsupport::outlineSongInk(graphics::ansiVisibleText(caption), 24, 12, 8);
    const InkBox& two = inkAt[2];
    testsupport::expectInkNear(two, reference);
}

// Pictures are filtered to their device size: a two-colour picture gains the colours between,
// and its transparent half stays untouched.
TEST(DeviceScale, PicturesAreScaledSmoothly) {
    graphics::Picture picture(4, 2, 0xFF0000FFu);
    picture.setArgb(2, 0, 0xFFFF0000u);
    picture.setArgb(3, 0, 0xFFFF0000u);
    picture.setArgb(2, 1, 0xFFFF0000u);
    picture.setArgb(3, 1, 0xFFFF0000u);
    graphics::Picture halfClear(4, 2, 0x00000000u);
    halfClear.setArgb(2, 0, 0xFF00FF00u);
    halfClear.setArgb(3, 0, 0xFF00FF00u);
    halfClear.setArgb(2, 1, 0xFF00FF00u);
    halfClear.setArgb(3, 1, 0xFF00FF00u);
    for (double scale : {1.5, 2.0}) {
        Surface surface = graphicstest::paperSurface(20, 10);
        surface.setDeviceScale(scale);
        surface.clear();
        surface.paintPicture(picture, 1, 1);
        const DeviceGrid grid(scale);
        bool between = false;
        for (int x = grid.edge(1); x < grid.edge(5); ++x) {
            const common::Colour c = devicePixel(surface, x, grid.edge(1));
            EXPECT_NE(c, Paper) << scale << " " << x;
            between = between || (c != 0x000000FFu && c != 0x00FF0000u);
        }
        EXPECT_TRUE(between) << scale;
        EXPECT_EQ(devicePixel(surface, grid.edge(5), grid.edge(1)), Paper) << scale;

        surface.paintPicture(halfClear, 10, 5, 8, 4);
        EXPECT_EQ(devicePixel(surface, grid.edge(10), grid.edge(6)), Paper) << scale;
        EXPECT_EQ(devicePixel(surface, grid.edge(18) - 1, grid.edge(6)), 0x0000FF00u) << scale;
        EXPECT_EQ(devicePixel(surface, grid.edge(18), grid.edge(6)), Paper) << scale;
    }
}

// A picture that runs off the surface is filtered from its part on the surface only: the cut-off
// part does not bleed into the edge (a white edge row of a grey picture, as the busy bar's right
// edge piece has, stays white where it alone shows, as at scale 1), mirrored or not.
TEST(DeviceScale, PicturesCutOffAtTheEdgeDoNotBleedIntoIt) {
    graphics::Picture edgePiece(3, 6, 0xFF707070u);
    for (int x = 0; x < 3; ++x) {
        edgePiece.setArgb(x, 0, 0xFFFFFFFFu);
        edgePiece.setArgb(x, 5, 0xFFFFFFFFu);
    }
    struct CutCase {
        const char* name;
        int x, y, width, height; // where the picture goes on a 12 x 10 surface
        int row;                 // the surface row where only a white picture row shows
    };
    const CutCase cases[] = {
        {"below the bottom", 4, 9, 3, 6, 9},
        {"above the top", 4, -5, 3, 6, 0},
        {"mirrored below the bottom", 4, 9, -3, -6, 9},
        {"stretched below the bottom", 4, 9, 6, 12, 9},
    };
    for (const CutCase& c : cases)
        for (double scale : {1.25, 1.5, 2.0, 3.0}) {
            Surface surface = graphicstest::paperSurface(12, 10);
            surface.setBackColor(0x00000000u);
            surface.setDeviceScale(scale);
            surface.clear();
            surface.paintPicture(edgePiece, c.x, c.y, c.width, c.height);
            const DeviceGrid grid(scale);
            for (int y = grid.edge(c.row); y < grid.edge(c.row + 1); ++y)
                for (int x = grid.edge(c.x); x < grid.edge(c.x + std::abs(c.width)); ++x)
                    EXPECT_EQ(devicePixel(surface, x, y), 0x00FFFFFFu)
                        << c.name << " at " << scale << ": " << x << "," << y;
        }
}

// Per-pixel passes see device pixels and the pixel each belongs to.
TEST(DeviceScale, PixelPassesVisitDevicePixels) {
    Surface surface = graphicstest::paperSurface(10, 10);
    surface.setDeviceScale(2);
    surface.clear();
    surface.textOut(0, 0, u"开");
    int visited = 0;
    surface.transformPixels({2, 3, 5, 4}, [&](common::Colour, int x, int y) {
        EXPECT_TRUE(x >= 2 && x < 5 && y == 3) << x << " " << y;
        ++visited;
        return std::optional<common::Colour>(0x00010203u);
    });
    EXPECT_EQ(visited, 3 * 2 * 2);
    EXPECT_EQ(devicePixel(surface, 4, 6), 0x00010203u);
    EXPECT_EQ(devicePixel(surface, 9, 7), 0x00010203u);
    EXPECT_NE(devicePixel(surface, 10, 7), 0x00010203u);
}

// A mask picture in device pixels keeps a pixel when any of its device pixels differs from
// the mask colour.
TEST(DeviceScale, MaskPictureInDevicePixels) {
    graphics::Picture mask(8, 6, 0xFF000000u | Paper);
    mask.setArgb(3, 1, 0xFF000000u);
    mask.setArgb(7, 5, 0xFF000000u);
    graphics::WindowShape shape;
    shape.transparent = true;
    shape.maskColor = Paper;
    const graphics::Region visible = graphics::visibleRegion(
        4, 3, shape, &mask, graphics::SystemPalette::classic(), DeviceGrid(2));
    EXPECT_EQ(visible, graphics::Region::fromMask(4, 3,
                                                  {false, true, false, false,  //
                                                   false, false, false, false, //
                                                   false, false, false, true}));
}

} // namespace

namespace {

// Qt gets every device pixel, to show one to one at the screen's ratio.
TEST(DeviceScale, QtImageHoldsEveryDevicePixel) {
    for (double scale : {1.0, 1.5, 2.0}) {
        Surface surface = graphicstest::paperSurface(5, 3);
        surface.setDeviceScale(scale);
        surface.setPixel(4, 2, 0x00102030u);
        const QImage image = graphics::qtImage(surface);
        EXPECT_EQ(image.width(), surface.deviceWidth()) << scale;
        EXPECT_EQ(image.height(), surface.deviceHeight()) << scale;
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(0x30, 0x20, 0x10))
            << scale;
        EXPECT_EQ(image.pixel(0, 0), qRgb(0xFF, 0xFF, 0xFF)) << scale;
    }
}

} // namespace
