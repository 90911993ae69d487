#pragma once

#include <cmath>

namespace common {

// The one rounding rule: nearest integer, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
// Every computed coordinate is evaluated in double and passes through here once.
inline int roundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction < 0.5)
        return static_cast<int>(lower);
    if (fraction > 0.5)
        return static_cast<int>(lower) + 1;
    const int low = static_cast<int>(lower);
    return (low % 2 == 0) ? low : low + 1;
}

} // namespace common
