#pragma once

#include <vector>

namespace graphics {

// Pixel coordinates: x to the right, y downwards, (0, 0) the top-left pixel.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Half-open: covers left..right-1 and top..bottom-1.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The pixels of a line from `from` towards `to`: the first pixel is covered, the last is not, so
// a line to its own start covers nothing. One rule for every octant: step along the major axis
// (x when |dx| >= |dy|); at step i the minor offset is i*|dminor|/|dmajor| rounded to nearest,
// with exact halves going back towards the start point.
std::vector<Point> linePixels(Point from, Point to);

// The outline pixels of the ellipse inscribed in the half-open box (left..right-1, top..bottom-1).
// Each pixel appears once.
std::vector<Point> ellipsePixels(Rect box);

} // namespace graphics
