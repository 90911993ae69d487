/*
 * Connects Picture to Qt's image codecs. load and decode read a file or a byte buffer into a
 * QImage and pass it to fromImage, which repacks it into the 0xAABBGGRR layout. encodePng and
 * scaledSmoothly go the other way through qtImage and then come back through fromImage where
 * needed. A file or buffer that cannot be read throws std::runtime_error, and PNG encoding writes
 * into an in-memory buffer.
 */
#include "graphics/picture.h"

#include "graphics/qt_image.h"
#include "graphics/units.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <algorithm>
#include <stdexcept>

namespace graphics {
namespace {

Picture fromImage(const QImage& loaded) {
    // Converting to ARGB32 first makes every scan line a run of 32-bit QRgb words, whatever the
    // file held (palette, 24-bit, grey); the reinterpret_cast on the row depends on that.
    const QImage image = loaded.convertToFormat(QImage::Format_ARGB32);
    Picture picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            // QRgb is 0xAARRGGBB, so red moves to the low byte and blue to bits 16..23, giving
            // 0xAABBGGRR with alpha kept in the top byte.
            picture.setArgb(x, y,
                            (static_cast<std::uint32_t>(qAlpha(p)) << 24) |
                                (static_cast<std::uint32_t>(qBlue(p)) << 16) |
                                (static_cast<std::uint32_t>(qGreen(p)) << 8) |
                                static_cast<std::uint32_t>(qRed(p)));
        }
    }
    return picture;
}

} // namespace

// A negative size clamps to 0, which gives an empty picture; the pixel count is multiplied in
// size_t so large sizes do not overflow int.
Picture::Picture(int width, int height, std::uint32_t fill)
    : m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill) {}

Picture Picture::load(const std::filesystem::path& file) {
    QImage image;
    if (!image.load(QString::fromStdString(file.string())))
        throw std::runtime_error("cannot read picture " + file.string());
    return fromImage(image);
}

Picture Picture::decode(const std::vector<std::uint8_t>& bytes) {
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size())))
        throw std::runtime_error("cannot decode picture data");
    return fromImage(image);
}

std::vector<std::uint8_t> Picture::encodePng() const {
    const QImage image = qtImage(*this);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The QBuffer writes straight into data, whose bytes are then copied into the returned vector.
    image.save(&buffer, "PNG");
    return {data.begin(), data.end()};
}

Picture Picture::scaledSmoothly(int width, int height) const {
    // A non-positive target or an empty source skips Qt: width -3, height 5 gives a 0 x 5
    // transparent picture (fill 0), which isEmpty.
    if (width <= 0 || height <= 0 || isEmpty())
        return Picture(std::max(0, width), std::max(0, height), 0);
    return fromImage(
        qtImage(*this).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Alpha is copied along with the colour; argb does no bounds check, so the requested area must lie
// inside this picture.
Picture Picture::part(int x, int y, int width, int height) const {
    Picture cut(width, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            cut.setArgb(i, j, argb(x + i, y + j));
    return cut;
}

// convertUnits turns the pixel count into HIMETRIC.
double Picture::widthHimetric() const {
    return convertUnits(m_width, ScaleUnit::Pixels, ScaleUnit::Himetric);
}

double Picture::heightHimetric() const {
    return convertUnits(m_height, ScaleUnit::Pixels, ScaleUnit::Himetric);
}

} // namespace graphics
