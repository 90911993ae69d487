/*
 * Names each output container preset with its file extension and engine option string, and looks
 * one up by exact name, throwing std::invalid_argument with the unknown name when nothing matches.
 */
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tool_test {

// One of the window's presets for each container it writes video into, with its options as
// the engine passes them.
struct ContainerPreset {
    const char* name;
    const char* extension;
    const char* options;
};

// Eight entries, one per name. containerPreset returns the first match, so a repeated name would
// hide any later entry with it.
inline constexpr std::array<ContainerPreset, 8> containerPresets{{
    {"Flv", ".flv", "-b 360 -r 25 -s 352x288 -vcodec h263 -acodec mp3 -ab 64 -ar 22050 -ac 1"},
    {"Mpeg", ".mpg", "-r 29.97 -vcodec mpeg1video -deinterlace -sameq -ar 44100 -ac 2"},
    {"Wmv", ".wmv", "-vcodec wmv2 -deinterlace -sameq -ar 44100 -ac 2"},
    {"RealMedia", ".rm", "-vcodec rv20 -deinterlace -sameq -ar 44100 -ac 2"},
    {"Avi", ".avi", "-b 360 -r 29.97 -s 640x480 -vcodec mpeg4 -deinterlace -sameq -ac 2"},
    {"Mov", ".mov",
     "-b 360 -r 29.97 -s 320x240 -deinterlace -sameq -acodec aac -ab 48 -ar 44100 "
     "-ac 2"},
    {"ThreeGp", ".3gp",
     "-b 120 -r 11 -s 176x144 -vcodec h263 -bt 60 -acodec amr_nb -ab 48 -ar 8000 -ac 1"},
    {"ThreeG2", ".3g2",
     "-b 120 -r 11 -s 176x144 -vcodec mpeg4 -bt 60 -acodec amr_nb -ab 48 -ar 8000 -ac 1"},
}};

// Returns a reference into the static array, so it stays valid for the whole run. Matching is
// case-sensitive, so "flv" throws where "Flv" succeeds.
inline const ContainerPreset& containerPreset(std::string_view name) {
    for (const ContainerPreset& preset : containerPresets) {
        if (name == preset.name) {
            return preset;
        }
    }
    throw std::invalid_argument(std::string(name));
}

} // namespace tool_test
