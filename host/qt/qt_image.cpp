/*
 * Converts a picture to an ARGB32 Qt image pixel by pixel. It splits each 0xAABBGGRR value into
 * its channels and passes the top byte as the alpha.
 */
#include "host/qt/qt_image.h"

#include "common/colour.h"

namespace host_qt {

QImage qtImage(const graphics::Picture& picture) {
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t abgr = picture.argb(x, y);
            image.setPixel(x, y,
                           qRgba(common::redOf(abgr), common::greenOf(abgr), common::blueOf(abgr),
                                 static_cast<int>(abgr >> 24)));
        }
    return image;
}

} // namespace host_qt
