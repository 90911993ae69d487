/*
 * Keeps an off-screen surface whose size is an outer size in twips, in whole pixels, less a pixel
 * border on each side. Position and size arguments in twips are turned into pixel calls on that
 * surface. Each size or border setter resizes the surface at once, so the three can be set in any
 * order. image() wraps the surface's image in a new shared picture.
 */
#include "host/picture_buffer.h"

#include "common/twips.h"

#include <algorithm>

namespace host {

PictureBuffer::PictureBuffer(const graphics::SystemPalette& palette) : m_surface(0, 0, palette) {
    m_surface.setBackColor(0x00FFFFFFu);
}

void PictureBuffer::setOuterWidth(double twips) {
    m_outerWidth = twips;
    resizeSurface();
}

void PictureBuffer::setOuterHeight(double twips) {
    m_outerHeight = twips;
    resizeSurface();
}

void PictureBuffer::setBorderPixels(int borderPixels) {
    // A negative border counts as no border.
    m_borderPixels = std::max(0, borderPixels);
    resizeSurface();
}

double PictureBuffer::scaleWidth() const {
    return common::twipsFromPixels(m_surface.width());
}

double PictureBuffer::scaleHeight() const {
    return common::twipsFromPixels(m_surface.height());
}

void PictureBuffer::paintPicture(const graphics::Picture& picture, double xTwips, double yTwips,
                                 std::optional<double> widthTwips,
                                 std::optional<double> heightTwips) {
    const int width = widthTwips ? common::wholePixelsFromTwips(*widthTwips) : picture.width();
    const int height = heightTwips ? common::wholePixelsFromTwips(*heightTwips) : picture.height();
    m_surface.paintPicture(picture, common::wholePixelsFromTwips(xTwips),
                           common::wholePixelsFromTwips(yTwips), width, height);
}

graphics::PicturePtr PictureBuffer::image() const {
    return std::make_shared<const graphics::Picture>(m_surface.image());
}

void PictureBuffer::resizeSurface() {
    // Each axis is clamped at zero, so a frame wider than the outer size gives an empty surface
    // instead of a negative size.
    m_surface.resize(std::max(0, common::wholePixelsFromTwips(m_outerWidth) - 2 * m_borderPixels),
                     std::max(0, common::wholePixelsFromTwips(m_outerHeight) - 2 * m_borderPixels));
}

} // namespace host
