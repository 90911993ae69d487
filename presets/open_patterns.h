#pragma once

#include <span>
#include <string>
#include <string_view>

namespace presets {

// One file-name extension of the open dialog's media filter.
struct OpenPattern {
    std::string_view extension; // without its dot: "mpeg"
    // The converter tool has a reader for such files. Those it has not (MIDI, slides, a DVD's
    // index) stay in the filter as they always were, but the desktop is not told that the
    // program opens them.
    bool toolReads;
};

// The one list of media files the program offers to open: the 54 patterns of the original
// filter in their order, then the ones people have today, the program's own outputs among them
// (.3gp, .3g2). It feeds the open dialog's filter and the desktop entry's media types.
std::span<const OpenPattern> openPatterns();

// The filter's patterns, "*.mpeg;*.wmv;...".
std::string openFilterPatterns();

} // namespace presets
