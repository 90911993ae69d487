#pragma once

#include <span>
#include <string_view>

namespace main_window {

// One output preset: the list text, the output extension and the job settings it writes.
// An empty text is a setting the preset leaves alone.
struct Preset {
    std::string_view name;
    std::string_view extension;
    std::string_view videoSize;
    std::string_view videoFrameRate;
    std::string_view videoBitrate;
    std::string_view videoCodec;
    std::string_view audioCodec;
    std::string_view audioChannels;
    std::string_view audioBitrate;
    std::string_view audioSamples;
    bool deInterlace;
    bool sameQuality;
    std::string_view videoBitrateTolerance;
    std::string_view videoAspectRatio;
    std::string_view forceFormat;
    bool h264Group; // GroupOfPictureSize, VideoQuantiserScale, MaxVideoBitrate, RateControlBuffer
};

// The H.264 group shared by "Sony PSP (PSP AVC)" and "Zune MPEG-4 AVC".
inline constexpr std::string_view H264GroupOfPictureSize = "250";
inline constexpr std::string_view H264VideoQuantiserScale = "25";
inline constexpr std::string_view H264MaxVideoBitrate = "1500";
inline constexpr std::string_view H264RateControlBuffer = "128";

// The 29 entries of the drop-down list, in list order.
std::span<const Preset> listedPresets();

// A listed preset or "Custom Format" by exact, case-sensitive name; nullptr when unknown.
const Preset* findPreset(std::string_view name);

} // namespace main_window
