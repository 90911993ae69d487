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

// Calls visit(x, y) for each pixel of linePixels(from, to), in order, without building a list.
template <typename Visit> void forEachLinePixel(Point from, Point to, Visit&& visit) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const int adx = dx < 0 ? -dx : dx;
    const int ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const long long steps = xMajor ? adx : ady;
    const long long minorLength = xMajor ? ady : adx;
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    // The minor offset at step i is floor((2*i*m + n - 1) / (2n)); kept as a running remainder.
    long long remainder = steps - 1;
    int major = 0;
    int minor = 0;
    for (long long i = 0; i < steps; ++i) {
        if (xMajor)
            visit(from.x + major, from.y + minor);
        else
            visit(from.x + minor, from.y + major);
        major += majorStep;
        remainder += 2 * minorLength;
        if (remainder >= 2 * steps) {
            remainder -= 2 * steps;
            minor += minorStep;
        }
    }
}

// The outline pixels of the ellipse inscribed in the half-open box (left..right-1, top..bottom-1).
// Each pixel appears once.
std::vector<Point> ellipsePixels(Rect box);

} // namespace graphics
