/*
 * Checks Picture, whose pixels hold an alpha byte above the three colour bytes the surface uses.
 * It also covers painting a picture onto a Surface, where zero-alpha pixels are skipped and the
 * rest are clipped and optionally scaled. Further tests cover size in HIMETRIC, the PNG round
 * trip, loading from a file, and Surface::image, which adds full alpha.
 */
#include "pixel_set.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

graphics::Picture checker() {
    graphics::Picture p(2, 2);
    p.setArgb(0, 0, 0xFF0000FFu); // red
    p.setArgb(1, 0, 0xFF00FF00u); // green
    p.setArgb(0, 1, 0x00FF0000u); // transparent
    p.setArgb(1, 1, 0xFFFF0000u); // blue
    return p;
}

TEST(PaintPicture, NaturalSizeSkipsTransparentPixelsAndClips) {
    auto surface = graphicstest::paperSurface(3, 3);
    // Picture pixel (x, y) lands on (1 + x, 1 + y). The transparent pixel leaves (1, 2) as paper.
    // Drawn again at (-1, -1), only picture pixel (1, 1) falls on the surface, at (0, 0).
    surface.paintPicture(checker(), 1, 1);
    EXPECT_EQ(surface.pixel(1, 1), 0x000000FFu);
    EXPECT_EQ(surface.pixel(2, 1), 0x0000FF00u);
    EXPECT_EQ(surface.pixel(1, 2), graphicstest::Paper);
    EXPECT_EQ(surface.pixel(2, 2), 0x00FF0000u);
    surface.paintPicture(checker(), -1, -1);
    EXPECT_EQ(surface.pixel(0, 0), 0x00FF0000u);
}

TEST(PaintPicture, ScaledToTheGivenSize) {
    auto surface = graphicstest::paperSurface(6, 2);
    // The width of 2 is stretched to 4, so each source column covers two pixels. A height of 1
    // shows only the top row, and a width of 0 paints nothing.
    surface.paintPicture(checker(), 0, 0, 4, 1);
    const common::Colour row[] = {0x0000FFu, 0x0000FFu, 0x00FF00u, 0x00FF00u};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(surface.pixel(x, 0), row[x]) << x;
    EXPECT_EQ(surface.pixel(4, 0), graphicstest::Paper);
    EXPECT_EQ(surface.pixel(0, 1), graphicstest::Paper);
    surface.paintPicture(checker(), 0, 0, 0, 2);
    EXPECT_EQ(surface.pixel(0, 1), graphicstest::Paper);
}

TEST(Picture, SizeInHimetricAndPngRoundTrip) {
    const auto p = checker();
    // 16 pixels at 96 dpi are 16 * 2540 / 96 ≈ 423.33 HIMETRIC units.
    EXPECT_NEAR(graphics::Picture(16, 16).widthHimetric(), 423.33, 0.01);
    const auto back = graphics::Picture::decode(p.encodePng());
    EXPECT_EQ(back, p);
}

TEST(Picture, LoadsFilesAndRefusesOthers) {
    const auto dir = std::filesystem::temp_directory_path() / "brevox_picture_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "checker.png";
    {
        const auto bytes = checker().encodePng();
        FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(graphics::Picture::load(file), checker());
    EXPECT_THROW(graphics::Picture::load(dir / "missing.png"), std::runtime_error);
    std::filesystem::remove_all(dir);
}

TEST(Surface, ImageIsAnOpaqueCopyOfThePixels) {
    auto surface = graphicstest::paperSurface(2, 1);
    surface.setPixel(1, 0, 0x00010203);
    const auto image = surface.image();
    EXPECT_EQ(image.argb(1, 0), 0xFF010203u);
    EXPECT_TRUE(image.isOpaque(0, 0));
}

} // namespace
