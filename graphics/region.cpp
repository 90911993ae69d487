/*
 * Builds regions as one flag per pixel of a bounding box, filled by maskOf from a test on each
 * pixel centre. polygon uses the winding number, roundRect an ellipse test inside the corner
 * zones, and intersected tests both regions again over the overlap of their boxes. contains,
 * bounds and equality read the mask. Equality compares pixel sets, so two regions with different
 * boxes but the same pixels are equal.
 */
#include "graphics/region.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace graphics {
namespace {

// Winding number of the closed polygon around (px, py); edges are half-open in y so a point on
// a vertex row is counted once.
int windingNumber(std::span<const Point> points, double px, double py) {
    int winding = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % n];
        // The sign of the cross product (b - a) x (p - a) tells which side of edge a->b the point
        // lies on; an edge going towards larger y counts +1 when side > 0, one going towards
        // smaller y counts -1 when side < 0.
        const double side = (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y);
        if (a.y <= py && b.y > py && side > 0)
            ++winding;
        else if (a.y > py && b.y <= py && side < 0)
            --winding;
    }
    return winding;
}

// One flag per pixel of `box`, row by row: whether `inside(x, y)` holds for it.
template <typename Inside> std::vector<bool> maskOf(const Rect& box, Inside inside) {
    const int w = box.right - box.left;
    std::vector<bool> mask(static_cast<std::size_t>(w) *
                           static_cast<std::size_t>(box.bottom - box.top));
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            mask[static_cast<std::size_t>(y - box.top) * static_cast<std::size_t>(w) +
                 static_cast<std::size_t>(x - box.left)] = inside(x, y);
    return mask;
}

} // namespace

Region Region::polygon(std::span<const Point> points) {
    if (points.size() < 3)
        return {};
    // The box starts inverted, so the first point sets all four sides.
    Rect box{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
             std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (const Point& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        // right and bottom take the largest coordinate, not one past it: with centres at x + 0.5,
        // the square (0,0),(4,0),(4,4),(0,4) gives box 0..4 and holds the pixels 0..3, matching
        // the half-open rule.
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    // Points that all share one x or one y give an empty box, and so the empty region.
    if (box.isEmpty())
        return {};
    // The lambda is run by maskOf before this returns, so the viewed points only need to live for
    // this call.
    return Region(box, maskOf(box, [points](int x, int y) {
                      return windingNumber(points, x + 0.5, y + 0.5) != 0;
                  }));
}

Region Region::rectangle(int left, int top, int right, int bottom) {
    // Whatever order the corners come in, the four edges still wind once around every inner
    // centre, so swapped corners give the same pixels; equal left and right give the empty region.
    const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return polygon(corners);
}

Region Region::roundRect(int left, int top, int right, int bottom, int cornerWidth,
                         int cornerHeight) {
    Rect box{std::min(left, right), std::min(top, bottom), std::max(left, right),
             std::max(top, bottom)};
    if (box.isEmpty())
        return {};
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    // The corner radii are half the absolute corner size, clamped to the box: a 10 x 6 box with
    // corner 4 x 20 gives rx 2, ry 3.
    const double rx = std::min(std::abs(cornerWidth), w) / 2.0;
    const double ry = std::min(std::abs(cornerHeight), h) / 2.0;
    return Region(box, maskOf(box, [&](int x, int y) {
                      const double px = x - box.left + 0.5;
                      const double py = y - box.top + 0.5;
                      // Distance into the corner zone, if the pixel centre lies in one.
                      const double dx = px < rx ? rx - px : (px > w - rx ? px - (w - rx) : 0.0);
                      const double dy = py < ry ? ry - py : (py > h - ry ? py - (h - ry) : 0.0);
                      // A zero radius on either axis means no rounding, so every pixel of the box
                      // is kept.
                      if (dx > 0 && dy > 0 && rx > 0 && ry > 0)
                          return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1.0;
                      return true;
                  }));
}

Region Region::fromMask(int width, int height, std::vector<bool> mask) {
    // A size that does not match the mask gives the empty region rather than an error.
    if (width <= 0 || height <= 0 ||
        mask.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    return Region(Rect{0, 0, width, height}, std::move(mask));
}

bool Region::contains(int x, int y) const {
    // A point outside the box is never in the region; inside it, the mask is read row by row at
    // the box width.
    if (!m_box.contains(x, y))
        return false;
    return m_mask[static_cast<std::size_t>(y - m_box.top) *
                      static_cast<std::size_t>(m_box.right - m_box.left) +
                  static_cast<std::size_t>(x - m_box.left)];
}

bool Region::isEmpty() const {
    // A box can be non-empty while every flag is false, so emptiness is decided by the flags.
    return std::find(m_mask.begin(), m_mask.end(), true) == m_mask.end();
}

Rect Region::bounds() const {
    // The result starts inverted and grows to hold each set pixel, with right and bottom kept one
    // past the last pixel.
    Rect r{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
           std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (int y = m_box.top; y < m_box.bottom; ++y)
        for (int x = m_box.left; x < m_box.right; ++x)
            if (contains(x, y)) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    // A region with no set pixel reports Rect{} rather than the inverted start.
    return r.isEmpty() ? Rect{} : r;
}

Region Region::intersected(const Region& other) const {
    // Only the overlap of the two boxes can hold common pixels, so the new mask is built over that
    // overlap alone.
    const Rect box{std::max(m_box.left, other.m_box.left), std::max(m_box.top, other.m_box.top),
                   std::min(m_box.right, other.m_box.right),
                   std::min(m_box.bottom, other.m_box.bottom)};
    if (box.isEmpty())
        return {};
    return Region(
        box, maskOf(box, [&](int x, int y) { return contains(x, y) && other.contains(x, y); }));
}

bool operator==(const Region& a, const Region& b) {
    // bounds is tight, so equal pixel sets have equal bounds even when their stored boxes differ,
    // and only that rectangle needs checking.
    const Rect ab = a.bounds();
    if (ab != b.bounds())
        return false;
    for (int y = ab.top; y < ab.bottom; ++y)
        for (int x = ab.left; x < ab.right; ++x)
            if (a.contains(x, y) != b.contains(x, y))
                return false;
    return true;
}

} // namespace graphics
