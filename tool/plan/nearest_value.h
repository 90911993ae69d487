#pragma once

#include <iterator>

namespace tool {

// The candidate at the smallest distance, by any ordered measure; the earlier one on a tie.
// candidates must not be empty.
template <typename Candidates, typename Distance>
auto nearestValue(const Candidates& candidates, const Distance& distance) {
    auto best = *std::begin(candidates);
    for (const auto& candidate : candidates) {
        if (distance(candidate) < distance(best)) {
            best = candidate;
        }
    }
    return best;
}

} // namespace tool
