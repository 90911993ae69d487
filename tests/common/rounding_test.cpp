/*
 * Checks that roundHalfEven rounds to the nearest integer and sends exact halves to the even
 * neighbour, for negative halves and for values just off a half.
 */
#include "common/rounding.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase {
    double value;
    int expected;
};

TEST(RoundHalfEven, RoundsToNearestWithHalvesToEven) {
    const RoundCase cases[] = {
        {12.5, 12}, {13.5, 14}, {-0.5, 0}, {-1.5, -2}, {0.49999, 0}, {2.5000001, 3},
        {25.0 / 2, 12}, {27.0 / 2, 14}, {23.5, 24}, {-2.6, -3}, {7.0, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::roundHalfEven(c.value), c.expected) << c.value;
}

} // namespace
