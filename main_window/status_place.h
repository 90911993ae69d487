#pragma once

namespace main_window {

// A stretch along one axis, in pixels.
struct Span {
    int start = 0;
    int length = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

// Where the status box stands for a text that needs `needed` pixels: at its designed place when
// the text fits there; otherwise widened about the designed centre to what the text needs, at
// most to `room` (the inside of its frame) and kept within it.
Span statusSpan(Span designed, int needed, Span room);

} // namespace main_window
