/*
 * Computes where the status box stands along one axis when its text outgrows its designed place.
 */
#include "main_window/status_place.h"

#include <algorithm>

namespace main_window {

Span statusSpan(Span designed, int needed, Span room) {
    if (needed <= designed.length || room.length <= designed.length)
        return designed;
    const int length = std::max(designed.length, std::min(needed, room.length));
    const int centred = designed.start - (length - designed.length) / 2;
    const int last = std::max(room.start, room.start + room.length - length);
    // E.g. designed {100,80}, needed 120, room {50,200}: length 120, centred start 80, within
    // 50..130, so {80,120}.
    return {std::clamp(centred, std::min(room.start, last), last), length};
}

} // namespace main_window
