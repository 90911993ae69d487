#pragma once

#include "graphics/surface.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace graphicstest {

using PixelSet = std::set<std::pair<int, int>>;

inline constexpr common::Colour Paper = 0x00FFFFFFu;
inline constexpr common::Colour Ink = 0x000000FFu;

// The pixels of `surface` that are not paper.
inline PixelSet inked(const graphics::Surface& surface) {
    PixelSet set;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.pixel(x, y) != Paper)
                set.insert({x, y});
    return set;
}

inline PixelSet pixelSet(const std::vector<graphics::Point>& points) {
    PixelSet set;
    for (const auto& p : points)
        set.insert({p.x, p.y});
    return set;
}

// The surface as rows of text, '#' for ink and '.' for paper: failures show the picture.
inline std::vector<std::string> picture(const graphics::Surface& surface) {
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.width(); ++x)
            row += surface.pixel(x, y) == Paper ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

// A paper surface with an ink pen.
inline graphics::Surface paperSurface(int width, int height) {
    graphics::Surface surface(width, height);
    surface.setBackColor(Paper);
    surface.setForeColor(Ink);
    surface.clear();
    return surface;
}

} // namespace graphicstest
