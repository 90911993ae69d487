#pragma once

#include <cstdint>

namespace shape_button {

struct PixelBox {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What painting keeps in the control between repaints: the caption's box stays when an
// alignment without a meaning skips measuring it.
struct PaintMembers {
    PixelBox CaptionBox;
    PixelBox PictureRect;
};

} // namespace shape_button
