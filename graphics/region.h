#pragma once

#include "graphics/geometry.h"

#include <span>
#include <vector>

namespace graphics {

// A window region as a pixel mask. Its pixels are those whose centre (x + 0.5, y + 0.5) lies
// inside the outline, so the region holds the pixels inside the outline but not those on its
// right and bottom boundary: the polygon (0, 0), (W, 0), (W, H), (0, H) holds x 0..W-1, y 0..H-1.
class Region {
public:
    // The empty region.
    Region() = default;

    // A polygon region with the winding fill rule (a point is inside when the outline winds
    // around it a non-zero number of times). Fewer than three points give the empty region.
    static Region polygon(std::span<const Point> points);
    // The rectangle left..right-1, top..bottom-1 (corners in any order).
    static Region rectangle(int left, int top, int right, int bottom);
    // The rectangle (left, top)-(right, bottom) with corners rounded by an ellipse of
    // cornerWidth x cornerHeight.
    static Region roundRect(int left, int top, int right, int bottom, int cornerWidth,
                            int cornerHeight);

    // The pixels (x, y) of 0..width-1, 0..height-1 whose entry mask[y * width + x] is true.
    static Region fromMask(int width, int height, std::vector<bool> mask);

    bool contains(int x, int y) const;
    bool isEmpty() const;
    // The smallest rectangle that holds every pixel of the region.
    Rect bounds() const;
    // Pixels in both regions.
    Region intersected(const Region& other) const;

    friend bool operator==(const Region& a, const Region& b);

private:
    Region(Rect box, std::vector<bool> mask) : m_box(box), m_mask(std::move(mask)) {}

    Rect m_box;
    std::vector<bool> m_mask; // one entry per pixel of m_box, row by row
};

} // namespace graphics
