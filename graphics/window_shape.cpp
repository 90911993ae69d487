#include "graphics/window_shape.h"

namespace graphics {

Region visibleRegion(int width, int height, const WindowShape& shape, const Picture* maskPicture,
                     const SystemPalette& palette) {
    Region visible = shape.hasRegion
                         ? shape.region.intersected(Region::rectangle(0, 0, width, height))
                         : Region::rectangle(0, 0, width, height);
    if (!shape.transparent || maskPicture == nullptr)
        return visible;
    const common::Colour key = palette.resolve(shape.maskColor);
    std::vector<bool> opaque(static_cast<std::size_t>(width > 0 ? width : 0) *
                             static_cast<std::size_t>(height > 0 ? height : 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inPicture = x < maskPicture->width() && y < maskPicture->height();
            opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = inPicture && maskPicture->colour(x, y) != key;
        }
    return visible.intersected(Region::fromMask(width, height, std::move(opaque)));
}

} // namespace graphics
