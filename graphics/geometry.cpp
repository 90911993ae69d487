#include "graphics/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace graphics {

std::vector<Point> linePixels(Point from, Point to) {
    std::vector<Point> pixels;
    forEachLinePixel(from, to, [&](int x, int y) { pixels.push_back({x, y}); });
    return pixels;
}

std::vector<Point> ellipsePixels(Rect box) {
    std::vector<Point> pixels;
    if (box.isEmpty())
        return pixels;
    // Centre and radii of the ellipse through the centres of the outermost pixels.
    const double cx = (box.left + box.right - 1) / 2.0;
    const double cy = (box.top + box.bottom - 1) / 2.0;
    const double rx = (box.right - box.left - 1) / 2.0;
    const double ry = (box.bottom - box.top - 1) / 2.0;
    std::set<std::pair<int, int>> seen;
    auto add = [&](int x, int y) {
        if (seen.insert({y, x}).second)
            pixels.push_back({x, y});
    };
    // Sample by column and by row so that steep and flat parts both stay connected. The far
    // side mirrors the near one, so the outline is symmetric.
    const int mirrorX = box.left + box.right - 1;
    const int mirrorY = box.top + box.bottom - 1;
    for (int x = box.left; x < box.right; ++x) {
        const double u = rx > 0 ? (x - cx) / rx : 0.0;
        const int y =
            static_cast<int>(std::lround(cy - ry * std::sqrt(std::max(0.0, 1.0 - u * u))));
        add(x, y);
        add(x, mirrorY - y);
    }
    for (int y = box.top; y < box.bottom; ++y) {
        const double v = ry > 0 ? (y - cy) / ry : 0.0;
        const int x =
            static_cast<int>(std::lround(cx - rx * std::sqrt(std::max(0.0, 1.0 - v * v))));
        add(x, y);
        add(mirrorX - x, y);
    }
    return pixels;
}

} // namespace graphics
