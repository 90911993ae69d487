#pragma once

#include "common/colour.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

} // namespace shape_button_test
