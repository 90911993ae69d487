/*
 * Test helpers for the outline step. OutlineCanvas sizes a fake host, clears its surface and runs
 * ShapeOutline::drawOutline with a PaintState built from a Look. The outline object stays a
 * member, so its point lists and the host's region can be read after drawing. ExpectedImage builds
 * reference pictures from horizontal and vertical polylines. expectImage compares a surface with
 * such a picture pixel by pixel and, on a mismatch, writes the actual and a diff picture as PPM
 * files into the test temp directory.
 */
#pragma once

#include "controls/shape_button/outline/outline.h"
#include "controls/shape_button/paint_state.h"
#include "graphics/surface.h"
#include "graphics/system_palette.h"
#include "fake_control_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace outline_test {

using common::Colour;
using graphics::Point;

// Differs from every colour defined here, so any pixel that no longer equals it was drawn.
inline constexpr Colour Background = 0x00203040u;
// Set both as the fore colour and as all three border colours, so every border pixel reads this
// value.
inline constexpr Colour BorderPen = 0x000000FFu;

// The classic palette's colours of the three system pens.
inline constexpr Colour Shadow = 0x00808080u;
inline constexpr Colour Highlight = 0x00FFFFFFu;
inline constexpr Colour DarkShadow = 0x00404040u;
inline constexpr Colour FocusGrey = 0x00D1D1D1u;
inline constexpr Colour Black = 0x00000000u;

// Five pens each; the state table for style 6 uses Warm when hovering and Cool when only focused.
inline constexpr Colour Warm[5] = {0x109ADC, 0x31B2F0, 0x90D6F7, 0xCEF3FF, 0x8CDBFF};
inline constexpr Colour Cool[5] = {0xD98D59, 0xE2A981, 0xF0D1B5, 0xF7D7BD, 0xFFE7CE};

// The properties and state flags one repaint reads.
struct Look {
    // The defaults give shape 0 in style 1, enabled and focus rect on, and not pressed, hovering
    // or focused.
    std::int32_t shape = 0;
    std::int32_t style = 1;
    std::int32_t styleColors = 1;
    bool focusRect = true;
    bool pressed = false;
    bool hovering = false;
    bool hasFocus = false;
    bool enabled = true;
};

// A control surface of w x h pixels in a fake host, cleared to the background, on which the
// outline step runs with the border pen set as the paint routine sets it.
class OutlineCanvas {
public:
    // The host takes 15 units per pixel. The surface is cleared so every untouched pixel reads
    // Background.
    OutlineCanvas(int w, int h) : m_w(w), m_h(h) {
        host.setWidth(w * 15.0);
        host.setHeight(h * 15.0);
        surface().setBackColor(Background);
        surface().clear();
    }

    graphics::Surface& surface() { return host.surface(); }

    void draw(const Look& look) {
        // The fore colour is set before each draw, since the outline step may leave another pen
        // set.
        surface().setForeColor(BorderPen);
        // All three back colours equal the background and all three border colours equal
        // BorderPen, so the state's choice among them cannot change which pens appear.
        const shape_button::PaintState state{
            .surface = surface(),
            .host = host,
            .W = static_cast<double>(m_w),
            .H = static_cast<double>(m_h),
            .ButtonShape = look.shape,
            .ButtonStyle = look.style,
            .ButtonStyleColors = look.styleColors,
            .FocusRect = look.focusRect,
            .IsPressed = look.pressed,
            .IsHovering = look.hovering,
            .HasFocus = look.hasFocus,
            .Enabled = look.enabled,
            .BackColor = Background,
            .BackColorHover = Background,
            .BackColorPressed = Background,
            .BorderColor = BorderPen,
            .BorderColorHover = BorderPen,
            .BorderColorPressed = BorderPen,
        };
        // Draws on the host surface; the tests also read the host's window region afterwards.
        outline.drawOutline(state);
    }

    testsupport::FakeControlHost host;
    shape_button::outline::ShapeOutline outline;

private:
    int m_w;
    int m_h;
};

// A picture built from the design's figures: horizontal and vertical polylines only, each line
// covering its first pixel and not its last.
class ExpectedImage {
public:
    ExpectedImage(int w, int h, Colour background)
        : m_w(w), m_h(h), m_pixels(static_cast<std::size_t>(w * h), background) {}

    // Draws a line between each consecutive pair. previous points into the initializer list, which
    // lives until the call returns.
    void polyline(Colour pen, std::initializer_list<Point> points) {
        const Point* previous = nullptr;
        for (const Point& p : points) {
            if (previous)
                line(pen, *previous, p);
            previous = &p;
        }
    }

    void set(int x, int y, Colour c) { m_pixels[index(x, y)] = c; }
    Colour at(int x, int y) const { return m_pixels[index(x, y)]; }
    int width() const { return m_w; }
    int height() const { return m_h; }

private:
    void line(Colour pen, Point from, Point to) {
        // A diagonal fails the test and returns from line without drawing.
        ASSERT_TRUE(from.x == to.x || from.y == to.y) << "only straight lines in expectations";
        // Each step is -1, 0 or 1 in each axis.
        const int dx = (to.x > from.x) - (to.x < from.x);
        const int dy = (to.y > from.y) - (to.y < from.y);
        // Stops before to, so (0, 0)->(3, 0) sets x = 0..2. Inner corners are set as the next
        // segment's first pixel, and the polyline's last point is left unset.
        for (Point p = from; p != to; p = {p.x + dx, p.y + dy})
            set(p.x, p.y, pen);
    }
    // Row-major, with no bounds check; callers keep x and y inside the picture.
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * m_w + x); }

    int m_w;
    int m_h;
    std::vector<Colour> m_pixels;
};

inline void writePpm(const std::string& path, int w, int h, auto colourAt) {
    std::ofstream out(path, std::ios::binary);
    // A binary P6 header: width, height and a maximum of 255, followed by three bytes per pixel.
    out << "P6\n" << w << ' ' << h << "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Colour c = colourAt(x, y);
            out.put(static_cast<char>(common::redOf(c)));
            out.put(static_cast<char>(common::greenOf(c)));
            out.put(static_cast<char>(common::blueOf(c)));
        }
}

// Compares every pixel; on a difference lists the first few and writes the actual picture and
// a diff picture (differences white) next to the test output.
inline void expectImage(const graphics::Surface& actual, const ExpectedImage& expected,
                        const std::string& name) {
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    std::ostringstream report;
    int differences = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.at(x, y) && ++differences <= 12)
                report << " (" << x << ", " << y << ") expected 0x" << std::hex << expected.at(x, y)
                       << " got 0x" << actual.pixel(x, y) << std::dec;
    if (differences == 0)
        return;
    // Files are named after the test case, so different cases do not overwrite each other's
    // pictures.
    const std::string base = ::testing::TempDir() + "outline_" + name;
    writePpm(base + "_actual.ppm", actual.width(), actual.height(),
             [&](int x, int y) { return actual.pixel(x, y); });
    writePpm(base + "_diff.ppm", actual.width(), actual.height(), [&](int x, int y) {
        // Matching pixels are black and differing ones white.
        return actual.pixel(x, y) == expected.at(x, y) ? Colour{0} : Colour{0xFFFFFF};
    });
    // Non-fatal, so the calling test goes on after reporting.
    ADD_FAILURE() << differences << " pixels differ:" << report.str() << "\n  pictures: " << base
                  << "_actual.ppm, " << base << "_diff.ppm";
}

} // namespace outline_test
