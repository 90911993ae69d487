#include "graphics/surface.h"

#include "graphics/ansi_text.h"
#include "graphics/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace graphics {
namespace {

// Counter-clockwise angle on screen (y grows downwards) of the ray from (cx, cy) to (x, y).
double screenAngle(double cx, double cy, double x, double y) {
    const double a = std::atan2(-(y - cy), x - cx);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

Rect normalised(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

} // namespace

Surface::Surface(int width, int height, const SystemPalette& palette)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
               palette.resolve(0x00FFFFFFu)),
      m_palette(&palette) {}

void Surface::resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == m_width && height == m_height)
        return;
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), resolve(m_backColor));
    for (int y = 0; y < std::min(height, m_height); ++y)
        std::copy_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_width,
                    std::min(width, m_width),
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
}

void Surface::clear() {
    std::fill(m_pixels.begin(), m_pixels.end(), resolve(m_backColor));
}

common::Colour Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return InvalidColour;
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(x)];
}

void Surface::setPixel(int x, int y, common::Colour value) {
    plot(x, y, resolve(value));
}

void Surface::plot(int x, int y, common::Colour resolved) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
             static_cast<std::size_t>(x)] = resolved;
}

void Surface::plotAll(std::span<const Point> points, common::Colour resolved) {
    for (const Point& p : points)
        plot(p.x, p.y, resolved);
}

Point Surface::moveTo(int x, int y) {
    const Point previous = m_position;
    m_position = {x, y};
    return previous;
}

void Surface::lineTo(int x, int y) {
    const common::Colour pen = resolve(m_foreColor);
    forEachLinePixel(m_position, {x, y}, [&](int px, int py) { plot(px, py, pen); });
    m_position = {x, y};
}

void Surface::polyline(std::span<const Point> points) {
    if (points.empty())
        return;
    moveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
        lineTo(points[i].x, points[i].y);
}

void Surface::roundRect(int left, int top, int right, int bottom, int cornerWidth,
                        int cornerHeight) {
    const Rect box = normalised(left, top, right, bottom);
    if (box.isEmpty())
        return;
    const common::Colour pen = resolve(m_foreColor);
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    const int ew = std::min(std::abs(cornerWidth), w);
    const int eh = std::min(std::abs(cornerHeight), h);
    const int l = box.left;
    const int t = box.top;
    const int r = box.right - 1;
    const int b = box.bottom - 1;
    if (ew < 2 || eh < 2) {
        const Point corners[] = {{l, t}, {r, t}, {r, b}, {l, b}};
        polygon(corners);
        return;
    }
    // The corner ellipse split into quadrants; the middle row or column of an odd ellipse
    // belongs to both sides.
    const double cx = (ew - 1) / 2.0;
    const double cy = (eh - 1) / 2.0;
    for (const Point& p : ellipsePixels({0, 0, ew, eh})) {
        for (int side = 0; side < 2; ++side) {
            if ((side == 0 && p.x > cx) || (side == 1 && p.x < cx))
                continue;
            for (int level = 0; level < 2; ++level) {
                if ((level == 0 && p.y > cy) || (level == 1 && p.y < cy))
                    continue;
                plot(l + p.x + side * (w - ew), t + p.y + level * (h - eh), pen);
            }
        }
    }
    const int insetX = static_cast<int>(std::floor(cx));
    const int insetY = static_cast<int>(std::floor(cy));
    for (int x = l + insetX; x <= r - insetX; ++x) {
        plot(x, t, pen);
        plot(x, b, pen);
    }
    for (int y = t + insetY; y <= b - insetY; ++y) {
        plot(l, y, pen);
        plot(r, y, pen);
    }
}

void Surface::arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                  int yEnd) {
    const Rect box = normalised(left, top, right, bottom);
    if (box.isEmpty())
        return;
    const double cx = (box.left + box.right - 1) / 2.0;
    const double cy = (box.top + box.bottom - 1) / 2.0;
    const double start = screenAngle(cx, cy, xStart, yStart);
    double sweep = screenAngle(cx, cy, xEnd, yEnd) - start;
    if (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    const common::Colour pen = resolve(m_foreColor);
    constexpr double Tolerance = 1e-9;
    for (const Point& p : ellipsePixels(box)) {
        double offset = screenAngle(cx, cy, p.x, p.y) - start;
        if (offset < -Tolerance)
            offset += 2 * std::numbers::pi;
        if (offset <= sweep + Tolerance)
            plot(p.x, p.y, pen);
    }
}

void Surface::polygon(std::span<const Point> points) {
    if (points.size() < 2)
        return;
    const common::Colour pen = resolve(m_foreColor);
    for (std::size_t i = 0; i < points.size(); ++i)
        forEachLinePixel(points[i], points[(i + 1) % points.size()],
                         [&](int px, int py) { plot(px, py, pen); });
}

bool Surface::gradientFill(std::span<const GradientVertex> vertices,
                           std::span<const GradientRect> rects, GradientMode mode) {
    for (const GradientRect& rect : rects)
        if (rect.upperLeft >= vertices.size() || rect.lowerRight >= vertices.size())
            return false;
    for (const GradientRect& rect : rects) {
        const GradientVertex& a = vertices[rect.upperLeft];
        const GradientVertex& b = vertices[rect.lowerRight];
        const int x0 = std::max(0, std::min(a.x, b.x));
        const int x1 = std::min(m_width, std::max(a.x, b.x));
        const int y0 = std::max(0, std::min(a.y, b.y));
        const int y1 = std::min(m_height, std::max(a.y, b.y));
        const bool horizontal = mode == GradientMode::Horizontal;
        const long long from = horizontal ? a.x : a.y;
        const long long span = (horizontal ? b.x : b.y) - from;
        auto channel = [&](std::uint16_t ca, std::uint16_t cb, int at) {
            const long long value = ca + (static_cast<long long>(cb) - ca) * (at - from) / span;
            return static_cast<std::uint32_t>(value >> 8) & 0xFFu;
        };
        auto colourAt = [&](int at) {
            return channel(a.red, b.red, at) | (channel(a.green, b.green, at) << 8) |
                   (channel(a.blue, b.blue, at) << 16);
        };
        if (span == 0)
            continue;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                         static_cast<std::size_t>(x)] = colourAt(horizontal ? x : y);
    }
    return true;
}

bool Surface::gradientFill(const GradientPair& pair, GradientMode mode) {
    return gradientFill(pair.vertices, std::span<const GradientRect>(&pair.rect, 1), mode);
}

Size Surface::textExtent(std::string_view ansi, int count) const {
    return TextRenderer::measure(m_font, fromAnsiPrefix(ansi, count));
}

void Surface::textOut(int x, int y, std::string_view ansi, int count) {
    plotAll(TextRenderer::glyphPixels(m_font, fromAnsiPrefix(ansi, count), x, y),
            resolve(m_foreColor));
}

Size Surface::textExtent(std::u16string_view text) const {
    return textExtent(toAnsi(text), static_cast<int>(text.size()));
}

void Surface::textOut(int x, int y, std::u16string_view text) {
    textOut(x, y, toAnsi(text), static_cast<int>(text.size()));
}

void Surface::paintPicture(const Picture& picture, int x, int y) {
    paintPicture(picture, x, y, picture.width(), picture.height());
}

void Surface::paintPicture(const Picture& picture, int x, int y, int width, int height) {
    if (width == 0 || height == 0 || picture.isEmpty())
        return;
    const int w = std::abs(width);
    const int h = std::abs(height);
    for (int j = 0; j < h; ++j) {
        const int ty = y + j;
        if (ty < 0 || ty >= m_height)
            continue;
        int sy = static_cast<int>(static_cast<long long>(j) * picture.height() / h);
        if (height < 0)
            sy = picture.height() - 1 - sy;
        for (int i = 0; i < w; ++i) {
            const int tx = x + i;
            if (tx < 0 || tx >= m_width)
                continue;
            int sx = static_cast<int>(static_cast<long long>(i) * picture.width() / w);
            if (width < 0)
                sx = picture.width() - 1 - sx;
            if (picture.isOpaque(sx, sy))
                plot(tx, ty, picture.colour(sx, sy));
        }
    }
}

Picture Surface::image() const {
    Picture picture(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            picture.setArgb(x, y, 0xFF000000u | pixel(x, y));
    return picture;
}

} // namespace graphics
