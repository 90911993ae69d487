/*
 * Draws on a logical width x height canvas stored as device pixels. m_grid.edge maps a logical
 * coordinate to its device coordinate, and logicalOf maps back. Lines, outlines and arcs choose
 * logical pixels and plot fills each one's device block. Text, gradients and pictures work
 * directly in device pixels and write through at or plotDevice. Colours pass through resolve
 * before they are stored. resize keeps the overlapping pixels, while setDeviceScale clears to the
 * back colour, so a change of scale needs a redraw.
 */
#include "graphics/surface.h"

#include "common/rounding.h"
#include "graphics/ansi_text.h"
#include "graphics/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

namespace graphics {
namespace {

// Counter-clockwise angle on screen (y grows downwards) of the ray from (cx, cy) to (x, y).
double screenAngle(double cx, double cy, double x, double y) {
    // The y difference is negated because screen y grows downwards; the result lies in [0, 2*pi).
    const double a = std::atan2(-(y - cy), x - cx);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

Rect normalised(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

// The part of a drawing `length` pixels long from `start` (negative: mirrored) that lies within
// 0..limit-1, and the stretch of a picture `size` pixels long that the nearest-pixel mapping
// shows there.
struct VisibleCut {
    int start, length;             // on the surface
    int pictureStart, pictureSize; // in the picture
    bool whole;
};

// The picture stretch is floored at its start and rounded up at its end, so it holds every picture
// pixel shown. start -5, length 10, size 4, limit 100 gives from 0, to 5, first 2, end ceil(40 /
// 10) = 4, so surface 0..4 shows picture pixels 2..3 and whole is false. With length -10 the
// stretch is mirrored to 0..1.
std::optional<VisibleCut> visibleCut(int start, int length, int size, int limit) {
    const long long extent = std::abs(length);
    const int from = std::max(start, 0);
    // start + extent can pass the int range, so it is clamped in long long before narrowing.
    const int to = static_cast<int>(std::min<long long>(start + extent, limit));
    if (from >= to)
        return std::nullopt;
    int first = static_cast<int>((from - start) * static_cast<long long>(size) / extent);
    int end = static_cast<int>(((to - start) * static_cast<long long>(size) + extent - 1) / extent);
    if (length < 0)
        std::tie(first, end) = std::pair(size - end, size - first);
    // whole is true only when neither end was clipped.
    return VisibleCut{from, to - from, first, end - first, from == start && to == start + extent};
}

} // namespace

// The device size starts equal to the logical size, and every pixel is resolve(0x00FFFFFF).
Surface::Surface(int width, int height, const SystemPalette& palette)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_deviceWidth(m_width),
      m_deviceHeight(m_height),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
               palette.resolve(0x00FFFFFFu)),
      m_palette(&palette) {}

void Surface::resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size returns at once and keeps the pixels.
    if (width == m_width && height == m_height)
        return;
    // The new buffer starts at the back colour, and the rows and columns that both sizes share are
    // copied across at their own device widths.
    const int deviceWidth = m_grid.edge(width);
    const int deviceHeight = m_grid.edge(height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(deviceWidth) *
                                          static_cast<std::size_t>(deviceHeight),
                                      resolve(m_backColor));
    for (int y = 0; y < std::min(deviceHeight, m_deviceHeight); ++y)
        std::copy_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_deviceWidth,
                    std::min(deviceWidth, m_deviceWidth),
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * deviceWidth);
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    m_deviceWidth = deviceWidth;
    m_deviceHeight = deviceHeight;
}

void Surface::setDeviceScale(double scale) {
    // A new scale discards the old pixels and refills with the back colour, because the old device
    // pixels no longer line up with the new grid.
    const DeviceGrid grid(scale);
    if (grid == m_grid)
        return;
    m_grid = grid;
    m_deviceWidth = m_grid.edge(m_width);
    m_deviceHeight = m_grid.edge(m_height);
    m_pixels.assign(static_cast<std::size_t>(m_deviceWidth) *
                        static_cast<std::size_t>(m_deviceHeight),
                    resolve(m_backColor));
}

void Surface::clear() {
    std::fill(m_pixels.begin(), m_pixels.end(), resolve(m_backColor));
}

// at does no bounds check; every caller clips to the device size first.
std::uint32_t& Surface::at(int deviceX, int deviceY) {
    return m_pixels[static_cast<std::size_t>(deviceY) * static_cast<std::size_t>(m_deviceWidth) +
                    static_cast<std::size_t>(deviceX)];
}

common::Colour Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return InvalidColour;
    // A logical pixel reads the top-left device pixel of its block; the min keeps that index
    // inside the buffer when edge(x) reaches the device width. A pixel outside the canvas gives
    // InvalidColour.
    const int dx = std::min(m_grid.edge(x), m_deviceWidth - 1);
    const int dy = std::min(m_grid.edge(y), m_deviceHeight - 1);
    return m_pixels[static_cast<std::size_t>(dy) * static_cast<std::size_t>(m_deviceWidth) +
                    static_cast<std::size_t>(dx)];
}

void Surface::setPixel(int x, int y, common::Colour value) {
    plot(x, y, resolve(value));
}

void Surface::plot(int x, int y, common::Colour resolved) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    if (m_grid.isIdentity()) {
        at(x, y) = resolved;
        return;
    }
    // A logical pixel covers device columns edge(x)..edge(x+1)-1: if edge(3) were 4 and edge(4) 6,
    // pixel 3 would fill device columns 4 and 5.
    const int right = std::min(m_grid.edge(x + 1), m_deviceWidth);
    const int bottom = std::min(m_grid.edge(y + 1), m_deviceHeight);
    for (int dy = m_grid.edge(y); dy < bottom; ++dy)
        for (int dx = m_grid.edge(x); dx < right; ++dx)
            at(dx, dy) = resolved;
}

// Takes device coordinates, for glyph pixels, and only clips to the device size.
void Surface::plotDevice(int x, int y, common::Colour resolved) {
    if (x < 0 || y < 0 || x >= m_deviceWidth || y >= m_deviceHeight)
        return;
    at(x, y) = resolved;
}

void Surface::transformPixels(
    Rect box,
    const std::function<std::optional<common::Colour>(common::Colour, int, int)>& change) {
    // The box is clipped in logical units, mapped to device units and clipped again. change gets
    // each device pixel's stored word and its logical coordinates, and a nullopt leaves that pixel
    // as it is.
    const int left = std::max(0, m_grid.edge(std::max(0, box.left)));
    const int top = std::max(0, m_grid.edge(std::max(0, box.top)));
    const int right = std::min(m_deviceWidth, m_grid.edge(std::min(box.right, m_width)));
    const int bottom = std::min(m_deviceHeight, m_grid.edge(std::min(box.bottom, m_height)));
    for (int dy = top; dy < bottom; ++dy) {
        const int y = m_grid.logicalOf(dy);
        for (int dx = left; dx < right; ++dx)
            if (const auto colour = change(at(dx, dy), m_grid.logicalOf(dx), y))
                at(dx, dy) = resolve(*colour);
    }
}

Point Surface::moveTo(int x, int y) {
    const Point previous = m_position;
    m_position = {x, y};
    return previous;
}

void Surface::lineTo(int x, int y) {
    // The line leaves out its end pixel, which becomes the next start, so joined lineTo calls plot
    // each shared point once.
    const common::Colour pen = resolve(m_foreColor);
    forEachLinePixel(m_position, {x, y}, [&](int px, int py) { plot(px, py, pen); });
    m_position = {x, y};
}

void Surface::polyline(std::span<const Point> points) {
    if (points.empty())
        return;
    // A single point only moves the position.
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
    // Corner sizes are made positive and clamped to the box.
    const int ew = std::min(std::abs(cornerWidth), w);
    const int eh = std::min(std::abs(cornerHeight), h);
    const int l = box.left;
    const int t = box.top;
    const int r = box.right - 1;
    const int b = box.bottom - 1;
    // A corner narrower than 2 pixels in either direction makes no curve, so the outline is the
    // closed rectangle through the four corner pixels.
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
    // The straight edges run between the arcs from the floored centre: ew 5 gives inset 2, so the
    // top edge spans l+2..r-2, and ew 4 (cx 1.5) gives inset 1.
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
    // The centre is that of the pixel box: box 0..10 gives cx 4.5.
    const double cx = (box.left + box.right - 1) / 2.0;
    const double cy = (box.top + box.bottom - 1) / 2.0;
    const double start = screenAngle(cx, cy, xStart, yStart);
    double sweep = screenAngle(cx, cy, xEnd, yEnd) - start;
    // The sweep runs counter-clockwise from the start ray to the end ray, and equal rays give a
    // full turn, which draws the whole ellipse.
    if (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    const common::Colour pen = resolve(m_foreColor);
    // Tolerance lets pixels lying exactly on the start or end ray count despite rounding in atan2.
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
    // Each segment ends at the next one's start, including the wrap from the last point to the
    // first, so each vertex is plotted by one segment; two points are drawn there and back,
    // covering both ends.
    if (points.size() < 2)
        return;
    const common::Colour pen = resolve(m_foreColor);
    for (std::size_t i = 0; i < points.size(); ++i)
        forEachLinePixel(points[i], points[(i + 1) % points.size()],
                         [&](int px, int py) { plot(px, py, pen); });
}

bool Surface::gradientFill(std::span<const GradientVertex> vertices,
                           std::span<const GradientRect> rects, GradientMode mode) {
    // Every index is checked before anything is drawn, so a bad record leaves the surface
    // untouched and returns false.
    for (const GradientRect& rect : rects)
        if (rect.upperLeft >= vertices.size() || rect.lowerRight >= vertices.size())
            return false;
    for (const GradientRect& rect : rects) {
        const GradientVertex& a = vertices[rect.upperLeft];
        const GradientVertex& b = vertices[rect.lowerRight];
        // In device pixels: the colour runs across the device pixels between the vertices.
        const int x0 = std::max(0, m_grid.edge(std::min(a.x, b.x)));
        const int x1 = std::min(m_deviceWidth, m_grid.edge(std::max(a.x, b.x)));
        const int y0 = std::max(0, m_grid.edge(std::min(a.y, b.y)));
        const int y1 = std::min(m_deviceHeight, m_grid.edge(std::max(a.y, b.y)));
        const bool horizontal = mode == GradientMode::Horizontal;
        // The colour runs from the upper-left vertex to the lower-right one along the mode's axis,
        // in device units; span is negative when the lower-right vertex lies before it.
        const long long from = m_grid.edge(horizontal ? a.x : a.y);
        const long long span = m_grid.edge(horizontal ? b.x : b.y) - from;
        auto channel = [&](std::uint16_t ca, std::uint16_t cb, int at) {
            // 16-bit channels are interpolated and shifted back to 8 bits: red 0 to 0xFF00 with
            // span 10 gives 65280 * 5 / 10 = 32640 at offset 5, so 127.
            const long long value = ca + (static_cast<long long>(cb) - ca) * (at - from) / span;
            // Alpha is not used, and the stored word has a zero top byte.
            return static_cast<std::uint32_t>(value >> 8) & 0xFFu;
        };
        auto colourAt = [&](int at) {
            return channel(a.red, b.red, at) | (channel(a.green, b.green, at) << 8) |
                   (channel(a.blue, b.blue, at) << 16);
        };
        // A zero span has no direction to run in and would divide by zero, so that rectangle is
        // skipped.
        if (span == 0)
            continue;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                at(x, y) = colourAt(horizontal ? x : y);
    }
    return true;
}

bool Surface::gradientFill(const GradientPair& pair, GradientMode mode) {
    // The pair holds a single rectangle record, passed as a one-element span.
    return gradientFill(pair.vertices, std::span<const GradientRect>(&pair.rect, 1), mode);
}

Size Surface::textExtent(std::string_view ansi, int count) const {
    // Text is measured at device size and then scaled back to logical units with ties rounded to
    // even: a device width of 30 at scale 1.5 gives 20.
    const Size device = TextRenderer::measure(m_font, fromAnsiPrefix(ansi, count), deviceScale());
    if (m_grid.isIdentity())
        return device;
    return {common::roundHalfEven(device.width / deviceScale()),
            common::roundHalfEven(device.height / deviceScale())};
}

void Surface::textOut(int x, int y, std::string_view ansi, int count) {
    const common::Colour pen = resolve(m_foreColor);
    // Glyph pixels arrive in device coordinates from the device origin of (x, y), so they skip the
    // logical block expansion and plotDevice only clips them.
    for (const Point& p : TextRenderer::glyphPixels(m_font, fromAnsiPrefix(ansi, count),
                                                    m_grid.edge(x), m_grid.edge(y), deviceScale()))
        plotDevice(p.x, p.y, pen);
}

Size Surface::textExtent(std::u16string_view text) const {
    // The UTF-16 text is converted to ANSI, and its UTF-16 length is passed as the count.
    return textExtent(toAnsi(text), static_cast<int>(text.size()));
}

void Surface::textOut(int x, int y, std::u16string_view text) {
    textOut(x, y, toAnsi(text), static_cast<int>(text.size()));
}

void Surface::paintPicture(const Picture& picture, int x, int y) {
    paintPicture(picture, x, y, picture.width(), picture.height());
}

// Nearest pixel at scale 1; off it the picture is first filtered to the device size, which the
// same loop then copies one to one.
void Surface::paintPicture(const Picture& picture, int x, int y, int width, int height) {
    // Zero size or an empty picture draws nothing; a negative width or height mirrors the picture
    // on that axis.
    if (width == 0 || height == 0 || picture.isEmpty())
        return;
    if (!m_grid.isIdentity()) {
        // Only the part on the surface is filtered, so that a cut-off part cannot bleed into the
        // edge where the rest shows (at scale 1 that edge shows the picture's own pixels).
        const auto across = visibleCut(x, width, picture.width(), m_width);
        const auto down = visibleCut(y, height, picture.height(), m_height);
        if (!across || !down)
            return;
        // After clipping, the drawing is repeated with just the visible picture part at the
        // clipped place. That part now lies inside the canvas, so the inner call takes the whole
        // branch and does not recurse again, and keeping the sign keeps any mirroring.
        if (!across->whole || !down->whole) {
            paintPicture(picture.part(across->pictureStart, down->pictureStart, across->pictureSize,
                                      down->pictureSize),
                         across->start, down->start, width < 0 ? -across->length : across->length,
                         height < 0 ? -down->length : down->length);
            return;
        }
    }
    const int left = m_grid.edge(x);
    const int top = m_grid.edge(y);
    // The target size in device pixels comes from the mapped edges, so adjacent drawings meet
    // without gaps.
    const int w = m_grid.edge(x + std::abs(width)) - left;
    const int h = m_grid.edge(y + std::abs(height)) - top;
    std::optional<Picture> scaled;
    if (!m_grid.isIdentity())
        scaled = picture.scaledSmoothly(w, h);
    const Picture& source = scaled ? *scaled : picture;
    if (source.isEmpty())
        return;
    for (int j = 0; j < h; ++j) {
        const int ty = top + j;
        if (ty < 0 || ty >= m_deviceHeight)
            continue;
        // At scale 1 this is the nearest-pixel mapping: a 4-wide picture drawn 8 wide reads source
        // column 5 * 4 / 8 = 2 for target column 5.
        int sy = static_cast<int>(static_cast<long long>(j) * source.height() / h);
        if (height < 0)
            sy = source.height() - 1 - sy;
        for (int i = 0; i < w; ++i) {
            const int tx = left + i;
            if (tx < 0 || tx >= m_deviceWidth)
                continue;
            int sx = static_cast<int>(static_cast<long long>(i) * source.width() / w);
            if (width < 0)
                sx = source.width() - 1 - sx;
            // Only pixels with alpha >= 128 are copied, and without their alpha; the rest leave
            // the surface as it was.
            if (source.isOpaque(sx, sy))
                at(tx, ty) = source.colour(sx, sy);
        }
    }
}

// The image has the device resolution, and every pixel is made fully opaque.
Picture Surface::image() const {
    Picture picture(m_deviceWidth, m_deviceHeight);
    for (int y = 0; y < m_deviceHeight; ++y)
        for (int x = 0; x < m_deviceWidth; ++x)
            picture.setArgb(
                x, y,
                0xFF000000u |
                    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_deviceWidth) +
                             static_cast<std::size_t>(x)]);
    return picture;
}

} // namespace graphics
