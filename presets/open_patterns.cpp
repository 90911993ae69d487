/*
 * Holds the media extensions the open dialog offers as one fixed table, in the order they are
 * offered, and turns that table into the dialog's filter text. openPatterns hands out a view of
 * the same static table, so every caller sees the entries in the order the filter lists them.
 */
#include "presets/open_patterns.h"

#include <array>

namespace presets {
namespace {

// clang-format off
constexpr std::array<OpenPattern, 77> Patterns{{
    // The original filter, in its order.
    {"mpeg", true}, {"wmv", true}, {"divx", true}, {"dat", true}, {"mpx", false},
    {"asf", true}, {"avi", true}, {"mov", true}, {"mpg", true}, {"mp3", true}, {"wma", true},
    {"wav", true}, {"mid", false}, {"mp4", true}, {"mp2", true}, {"mkv", true}, {"flac", true},
    {"flv", true}, {"ogg", true}, {"vob", true}, {"mka", true}, {"mks", false}, {"ogm", true},
    {"mpgv", true}, {"mpv", true}, {"m1v", true}, {"m2v", true}, {"qt", true}, {"rm", true},
    {"rmvb", true}, {"ra", true}, {"ifo", false}, {"ac3", true}, {"dts", true}, {"aac", true},
    {"ape", true}, {"mac", true}, {"aiff", true}, {"aifc", true}, {"au", true}, {"iff", true},
    {"svx8", true}, {"sv16", true}, {"paf", false}, {"sd2", false}, {"irca", true},
    {"w64", true}, {"mat", false}, {"pvf", true}, {"xi", false}, {"sds", true}, {"avr", true},
    {"swf", true}, {"ppt", false},
    // Today's: broadcast and camera streams, phones, the web, sound files.
    {"ts", true}, {"m2ts", true}, {"mts", true}, {"m2t", true}, {"3gp", true}, {"3g2", true},
    {"m4a", true}, {"m4v", true}, {"f4v", true}, {"webm", true}, {"ogv", true}, {"oga", true},
    {"opus", true}, {"amr", true}, {"aif", true}, {"caf", true}, {"wv", true}, {"y4m", true},
    {"mxf", true}, {"dv", true}, {"nut", true}, {"eac3", true}, {"m4b", true},
}};
// clang-format on

} // namespace

// The span views a static array, so it stays valid for the whole run and nothing is copied.
std::span<const OpenPattern> openPatterns() {
    return Patterns;
}

std::string openFilterPatterns() {
    std::string patterns;
    for (const OpenPattern& pattern : Patterns) {
        // A ';' goes before every pattern but the first, so two entries give "*.mpeg;*.wmv" with
        // no trailing separator. toolReads plays no part here: every entry reaches the filter.
        if (!patterns.empty())
            patterns += ';';
        patterns += "*.";
        patterns += pattern.extension;
    }
    return patterns;
}

} // namespace presets
