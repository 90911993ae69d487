/*
 * Computes which pixels of a window show. It starts from the window region clipped to the window,
 * or from the whole rectangle. When transparency applies, it then removes each pixel whose block
 * of device pixels in the mask picture holds only the mask colour.
 */
#include "graphics/window_shape.h"

#include <algorithm>

namespace graphics {

namespace {

// True when any device pixel in the block of pixel (x, y) differs from key. A block lying wholly
// past the picture's edge counts as hidden.
bool showsAny(const Picture& picture, common::Colour key, const DeviceGrid& grid, int x, int y) {
    const int right = std::min(grid.edge(x + 1), picture.width());
    const int bottom = std::min(grid.edge(y + 1), picture.height());
    for (int dy = grid.edge(y); dy < bottom; ++dy)
        for (int dx = grid.edge(x); dx < right; ++dx)
            if (picture.colour(dx, dy) != key)
                return true;
    return false;
}

} // namespace

Region visibleRegion(int width, int height, const WindowShape& shape, const Picture* maskPicture,
                     const SystemPalette& palette, const DeviceGrid& grid) {
    Region visible = shape.hasRegion
                         ? shape.region.intersected(Region::rectangle(0, 0, width, height))
                         : Region::rectangle(0, 0, width, height);
    if (!shape.transparent || maskPicture == nullptr)
        return visible;
    // Resolving lets a system-colour mask value match the colours actually stored in the picture's
    // pixels.
    const common::Colour key = palette.resolve(shape.maskColor);
    // Row-major flags, one per pixel; a negative width or height counts as zero.
    std::vector<bool> opaque(static_cast<std::size_t>(width > 0 ? width : 0) *
                             static_cast<std::size_t>(height > 0 ? height : 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = showsAny(*maskPicture, key, grid, x, y);
    return visible.intersected(Region::fromMask(width, height, std::move(opaque)));
}

} // namespace graphics
