#pragma once

#include "common/colour.h"
#include "graphics/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace shape_button_test {

// Exact where a vertex's colour lies on the pixel, within `tolerance` per channel one pixel
// inside a gradient's far edge (the interpolation itself is the surface's).
inline ::testing::AssertionResult nearColour(common::Colour actual, common::Colour expected,
                                             int tolerance) {
    const bool near = std::abs(common::redOf(actual) - common::redOf(expected)) <= tolerance &&
                      std::abs(common::greenOf(actual) - common::greenOf(expected)) <= tolerance &&
                      std::abs(common::blueOf(actual) - common::blueOf(expected)) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hex << "0x" << actual << " is not near 0x" << expected;
}

// Compares a square image with the design's picture pixel by pixel. On a difference it writes
// <name>.actual.png, <name>.expected.png and <name>.diff.png (differences in red) into the
// working folder, so the fault can be seen.
inline ::testing::AssertionResult sameImage(const std::string& name, int size,
                                            std::span<const std::uint32_t> actual,
                                            const std::vector<common::Colour>& expected) {
    int wrong = 0;
    graphics::Picture a(size, size), e(size, size), diff(size, size, 0xFFFFFFFFu);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const auto i = static_cast<std::size_t>(y * size + x);
            a.setArgb(x, y, 0xFF000000u | actual[i]);
            e.setArgb(x, y, 0xFF000000u | expected[i]);
            if (actual[i] != expected[i]) {
                ++wrong;
                diff.setArgb(x, y, 0xFF0000FFu);
            }
        }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    const auto save = [&](const graphics::Picture& picture, const char* suffix) {
        const auto png = picture.encodePng();
        std::ofstream(name + suffix, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    };
    save(a, ".actual.png");
    save(e, ".expected.png");
    save(diff, ".diff.png");
    return ::testing::AssertionFailure() << wrong << " pixels differ; see " << name << ".*.png";
}

} // namespace shape_button_test
