/*
 * Converts Picture and Surface pixels to QImage through the one loop in fromAbgr. That loop reads
 * each pixel through a callback and writes Qt's 0xAARRGGBB word into the scan line. The Surface
 * version reads the row-major device buffer, sets the top byte to 0xFF and uses Format_RGB32, so
 * its result is opaque.
 */
#include "graphics/qt_image.h"

#include "common/colour.h"

#include <cstddef>

namespace graphics {
namespace {

// One conversion of 0xAABBGGRR pixels, read by (x, y), into Qt's 0xAARRGGBB.
template <typename AbgrAt>
QImage fromAbgr(int width, int height, QImage::Format format, const AbgrAt& abgrAt) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t abgr = abgrAt(x, y);
            // The channels are split out with the common helpers and rebuilt in Qt's order; alpha
            // comes from the top byte of the source word.
            line[x] = qRgba(common::redOf(abgr), common::greenOf(abgr), common::blueOf(abgr),
                            static_cast<int>(abgr >> 24));
        }
    }
    return image;
}

} // namespace

QImage qtImage(const Picture& picture) {
    return fromAbgr(picture.width(), picture.height(), QImage::Format_ARGB32,
                    [&](int x, int y) { return picture.argb(x, y); });
}

QImage qtImage(const Surface& surface) {
    const auto pixels = surface.pixels();
    const auto width = static_cast<std::size_t>(surface.deviceWidth());
    return fromAbgr(
        surface.deviceWidth(), surface.deviceHeight(), QImage::Format_RGB32, [&](int x, int y) {
            // Surface pixels carry no alpha, so 0xFF is ORed in; the buffer is indexed row by row
            // at the device width.
            return 0xFF000000u |
                   pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
        });
}

} // namespace graphics
