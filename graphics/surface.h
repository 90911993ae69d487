#pragma once

#include "common/colour.h"
#include "graphics/device_grid.h"
#include "graphics/font.h"
#include "graphics/geometry.h"
#include "graphics/gradient.h"
#include "graphics/picture.h"
#include "graphics/region.h"
#include "graphics/system_palette.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace graphics {

// A software drawing surface over a 32-bit pixel buffer (pixels 0x00BBGGRR), standing in for a
// device context with its persistent back image. All coordinates are pixels. Drawing outside the
// buffer is clipped.
//
// At a device scale other than 1 (the screen's device pixel ratio) the buffer holds device
// pixels while every coordinate and size stays in pixels: a pixel that is plotted (lines,
// outlines, SetPixel) covers its block of device pixels (DeviceGrid), gradients and pictures are
// drawn per device pixel (pictures filtered), and text is drawn at the scaled size. At scale 1 a
// device pixel is a pixel. Colours given as system colours (0x800000nn) are resolved through the
// palette when they are drawn; the stored ForeColor and BackColor keep the value as given, so a
// system colour value read back never equals a pixel value.
//
// Text needs a Qt Gui application object for the font engine; if the program has none, the
// first text call creates one on the offscreen platform.
class Surface {
public:
    // GetPixel's answer for a point outside the surface.
    static constexpr common::Colour InvalidColour = 0xFFFFFFFFu;

    Surface(int width, int height, const SystemPalette& palette = SystemPalette::classic());

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Changes the size; the pixels that stay keep their colour, new ones get the back colour.
    void resize(int width, int height);

    double deviceScale() const { return m_grid.scale(); }
    const DeviceGrid& deviceGrid() const { return m_grid; }
    // Changes the device pixels per pixel; every device pixel gets the back colour (what was
    // drawn is drawn again by its owner).
    void setDeviceScale(double scale);
    int deviceWidth() const { return m_deviceWidth; }
    int deviceHeight() const { return m_deviceHeight; }

    const SystemPalette& palette() const { return *m_palette; }
    // The palette must outlive the surface.
    void setPalette(const SystemPalette& palette) { m_palette = &palette; }
    // A value as it would be drawn (system colours resolved).
    common::Colour resolve(common::Colour value) const { return m_palette->resolve(value); }

    common::Colour backColor() const { return m_backColor; }
    void setBackColor(common::Colour value) { m_backColor = value; }
    // The pen and text colour.
    common::Colour foreColor() const { return m_foreColor; }
    void setForeColor(common::Colour value) { m_foreColor = value; }
    const Font& font() const { return m_font; }
    void setFont(const Font& font) { m_font = font; }

    // Fills every pixel with the back colour.
    void clear();

    // GetPixel: the pixel's colour (its block's first device pixel), or InvalidColour outside
    // the surface.
    common::Colour pixel(int x, int y) const;
    // SetPixel: writes the resolved colour to the pixel's block; outside the surface nothing
    // happens.
    void setPixel(int x, int y, common::Colour value);
    // A per-pixel pass over box (left..right-1, top..bottom-1), clipped to the surface, at device
    // pixels: `change` gets each device pixel's colour and the pixel it belongs to, and a colour
    // it returns is written (resolved) in its place. At scale 1 the same as reading each pixel
    // with pixel() and writing it with setPixel().
    void transformPixels(
        Rect box,
        const std::function<std::optional<common::Colour>(common::Colour, int x, int y)>& change);

    // MoveToEx: sets the current position and returns the previous one.
    Point moveTo(int x, int y);
    Point currentPosition() const { return m_position; }
    // LineTo: a line in the pen colour from the current position to (x, y), covering its first
    // pixel and not its last (rule in linePixels); the current position becomes (x, y).
    void lineTo(int x, int y);
    // Move to the first point, then a line to each following one.
    void polyline(std::span<const Point> points);

    // RoundRect with a transparent fill: the outline of the rectangle covering left..right-1 and
    // top..bottom-1 with corners rounded by an ellipse of cornerWidth x cornerHeight (0 gives
    // square corners). Corners in any order. Does not move the current position.
    void roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    // Arc: the part of the outline of the ellipse inscribed in the box (left, top)-(right,
    // bottom), corners in any order, that runs counter-clockwise (as seen on screen) from the
    // ray from the centre towards (xStart, yStart) to the ray towards (xEnd, yEnd). Equal rays
    // draw the whole ellipse. Does not move the current position.
    void arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    // Polygon with a transparent fill: the closed outline through the points, each edge pixel
    // drawn once. Fewer than two points draw nothing.
    void polygon(std::span<const Point> points);

    // GradientFill of rectangles: each rectangle spans its two vertices (left..right-1,
    // top..bottom-1, whichever vertex lies first); at each vertex's x (Horizontal) or y
    // (Vertical) the fill has that vertex's colour, linear in between. Clipped to the surface.
    // Returns false for an index outside the vertex list (nothing is drawn).
    bool gradientFill(std::span<const GradientVertex> vertices, std::span<const GradientRect> rects,
                      GradientMode mode);
    bool gradientFill(const GradientPair& pair, GradientMode mode);

    // GetTextExtentPoint32A: the size of the first `count` bytes of `ansi` (ANSI code page) in
    // the surface's font; a double-byte character cut in half is dropped.
    Size textExtent(std::string_view ansi, int count) const;
    // TextOutA: draws the same bytes with their cell's top-left at (x, y), in the pen colour,
    // with a transparent background. Glyphs are not antialiased: every pixel they cover gets
    // exactly the pen colour.
    void textOut(int x, int y, std::string_view ansi, int count);
    // The caption form: `text` converted to the ANSI code page, with its UTF-16 length as count.
    Size textExtent(std::u16string_view text) const;
    void textOut(int x, int y, std::u16string_view text);

    // PaintPicture at natural size with its top-left at (x, y); transparent pixels are skipped.
    void paintPicture(const Picture& picture, int x, int y);
    // Scaled to width x height (nearest pixel); a negative size mirrors, zero draws nothing.
    void paintPicture(const Picture& picture, int x, int y, int width, int height);

    // The whole buffer as an opaque picture (the persistent back image), in device pixels.
    Picture image() const;
    // Raw device pixels, row by row, 0x00BBGGRR.
    std::span<const std::uint32_t> pixels() const { return m_pixels; }

private:
    void plot(int x, int y, common::Colour resolved);
    void plotDevice(int x, int y, common::Colour resolved);
    std::uint32_t& at(int deviceX, int deviceY);

    int m_width;
    int m_height;
    DeviceGrid m_grid;
    int m_deviceWidth;
    int m_deviceHeight;
    std::vector<std::uint32_t> m_pixels;
    const SystemPalette* m_palette;
    common::Colour m_backColor = 0x00FFFFFFu;
    common::Colour m_foreColor = 0x00000000u;
    Font m_font;
    Point m_position;
};

} // namespace graphics
