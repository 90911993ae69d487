#include "host/picture_buffer.h"

#include "common/rounding.h"
#include "common/twips.h"

#include <algorithm>

namespace host {
namespace {

int pixels(double twips) {
    return common::roundHalfEven(common::pixelsFromTwips(twips));
}

} // namespace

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
    const int width = widthTwips ? pixels(*widthTwips) : picture.width();
    const int height = heightTwips ? pixels(*heightTwips) : picture.height();
    m_surface.paintPicture(picture, pixels(xTwips), pixels(yTwips), width, height);
}

graphics::PicturePtr PictureBuffer::image() const {
    return std::make_shared<const graphics::Picture>(m_surface.image());
}

void PictureBuffer::resizeSurface() {
    m_surface.resize(std::max(0, pixels(m_outerWidth) - 2 * m_borderPixels),
                     std::max(0, pixels(m_outerHeight) - 2 * m_borderPixels));
}

} // namespace host
