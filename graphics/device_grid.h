#pragma once

#include <cmath>

namespace graphics {

// Where the logical pixels of a surface fall among its device pixels at a device pixel ratio:
// logical pixel x covers the device pixels edge(x)..edge(x + 1) - 1. At ratio 1 both are the
// same pixel; at 1.5 the blocks alternate between two and one device pixels wide.
class DeviceGrid {
public:
    explicit DeviceGrid(double scale = 1.0) : m_scale(scale > 0 ? scale : 1.0) {}

    double scale() const { return m_scale; }
    bool isIdentity() const { return m_scale == 1.0; }
    // The first device pixel of logical pixel x (also the device length of x logical pixels).
    int edge(int x) const { return static_cast<int>(std::floor(x * m_scale + 0.5)); }
    // The logical pixel that device pixel d belongs to: the last x with edge(x) <= d.
    int logicalOf(int d) const { return static_cast<int>(std::ceil((d + 0.5) / m_scale)) - 1; }

    friend bool operator==(const DeviceGrid&, const DeviceGrid&) = default;

private:
    double m_scale;
};

} // namespace graphics
