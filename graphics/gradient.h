#pragma once

#include <cstdint>
#include <span>

namespace graphics {

// One gradient vertex: position in pixels, channels as 16-bit values (8-bit channel c is
// c * 256, so 255 is 0xFF00). Alpha is carried but not drawn.
struct GradientVertex {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t alpha = 0;
};

// A rectangle between two vertices, named by their indices in the vertex list.
struct GradientRect {
    std::uint32_t upperLeft = 0;
    std::uint32_t lowerRight = 0;
};

// The two-vertex record of the shaped button: vertex 0 holds BaseColor, vertex 1 StateColor,
// and the one rectangle record names upper-left 1, lower-right 0.
struct GradientPair {
    GradientVertex vertices[2];
    GradientRect rect{1, 0};
};

enum class GradientMode { Horizontal, Vertical };

// 8-bit channel to the 16-bit vertex value.
constexpr std::uint16_t vertexChannel(int channel8) {
    return static_cast<std::uint16_t>((channel8 & 0xFF) << 8);
}

} // namespace graphics
