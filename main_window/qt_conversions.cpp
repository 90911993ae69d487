#include "main_window/qt_conversions.h"

#include "common/rounding.h"
#include "common/twips.h"

namespace main_window {

QColor qtColour(common::Colour colour, const graphics::SystemPalette& palette) {
    const common::Colour resolved = palette.resolve(colour);
    return QColor(common::redOf(resolved), common::greenOf(resolved), common::blueOf(resolved));
}

QFont qtFont(const graphics::Font& font) {
    QFont result(QString::fromStdU16String(font.name));
    result.setPointSizeF(font.size);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikethrough);
    return result;
}

QImage qtImage(const graphics::Picture& picture) {
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t abgr = picture.argb(x, y);
            const common::Colour colour = abgr & 0x00FFFFFFu;
            image.setPixel(x, y,
                           qRgba(common::redOf(colour), common::greenOf(colour),
                                 common::blueOf(colour), static_cast<int>(abgr >> 24)));
        }
    return image;
}

QRect pixelRect(double left, double top, double width, double height) {
    const auto pixels = [](double twips) {
        return common::roundHalfEven(common::pixelsFromTwips(twips));
    };
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

} // namespace main_window
