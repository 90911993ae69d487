#include "presets/preset_table.h"

#include "common/vb_bool.h"

#include <array>

namespace presets {
namespace {

using common::VbTrue;

// Shared by "Sony PSP (PSP AVC)" and "Zune MPEG-4 AVC".
constexpr std::array<engine::JobSetting, 4> H264Group{{
    {"GroupOfPictureSize", "250"},
    {"VideoQuantiserScale", "25"},
    {"MaxVideoBitrate", "1500"},
    {"RateControlBuffer", "128"},
}};

// clang-format off
constexpr std::array<Preset, 29> Listed{{
    {"FLV (Flash Live Video)", ".flv", {{"VideoSize", "352x288"}, {"VideoFrameRate", "25"}, {"VideoBitrate", "360"}, {"VideoCodec", "h263"}, {"AudioCodec", "mp3"}, {"AudioChannels", "1"}, {"AudioBitrate", "64"}, {"AudioSamples", "22050"}}},
    {"MPEG (Max Compatible)", ".mpg", {{"VideoFrameRate", "29.97"}, {"VideoCodec", "mpeg1video"}, {"AudioChannels", "2"}, {"AudioSamples", "44100"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}}},
    {"MPEG (Best Quality)", ".mpg", {{"VideoFrameRate", "29.97"}, {"VideoCodec", "mpeg1video"}, {"AudioChannels", "2"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}}},
    {"WMV(WindowsMedia-Compatible)", ".wmv", {{"VideoCodec", "wmv2"}, {"AudioChannels", "2"}, {"AudioSamples", "44100"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}}},
    {"WMV(WindowsMedia-Best Quality)", ".wmv", {{"VideoCodec", "wmv2"}, {"AudioChannels", "2"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}}},
    {"RM (RealONE/RealPlayer)", ".rm", {{"VideoCodec", "rv20"}, {"AudioChannels", "2"}, {"AudioSamples", "44100"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}}},
    {"AVI (MPEG4-DivX-Compatible)", ".avi", {{"VideoSize", "640x480"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "360"}, {"VideoCodec", "mpeg4"}, {"AudioChannels", "2"}, {"AudioBitrate", "48"}, {"AudioSamples", "22050"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}}},
    {"AVI (MPEG4-DivX-Best Quality)", ".avi", {{"VideoSize", "640x480"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "360"}, {"VideoCodec", "mpeg4"}, {"AudioChannels", "2"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}}},
    {"AVI (MPEG4-XviD-Compatible)", ".avi", {{"VideoSize", "640x480"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "360"}, {"VideoCodec", "xvid"}, {"AudioChannels", "2"}, {"AudioBitrate", "48"}, {"AudioSamples", "22050"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}}},
    {"AVI (MPEG4-XviD-Best Quality)", ".avi", {{"VideoSize", "640x480"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "360"}, {"VideoCodec", "xvid"}, {"AudioChannels", "2"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}}},
    {"QuickTime MOV", ".mov", {{"VideoSize", "320x240"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "360"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "48"}, {"AudioSamples", "44100"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}}},
    {"Sony PSP (Normal)", ".avi", {{"VideoSize", "368x208"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "512"}, {"VideoCodec", "xvid"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "64"}, {"AudioSamples", "24000"}}},
    {"Sony PSP (Excellent Quality)", ".avi", {{"VideoSize", "368x208"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "768"}, {"VideoCodec", "xvid"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "64"}, {"AudioSamples", "24000"}}},
    {"Sony PSP (Minimal Size)", ".avi", {{"VideoSize", "160x112"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "216"}, {"VideoCodec", "xvid"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "64"}, {"AudioSamples", "24000"}}},
    {"Sony PSP (PSP AVC)", ".avi", {{"VideoSize", "368x208"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "400"}, {"VideoCodec", "h264"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "128"}, {"AudioSamples", "48000"}}, H264Group},
    {"Zune MPEG-4 Video", ".avi", {{"VideoSize", "320x240"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "1500"}, {"VideoCodec", "mpeg4"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "128"}, {"AudioSamples", "48000"}}},
    {"Zune MPEG-4 AVC", ".avi", {{"VideoSize", "320x240"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "1500"}, {"VideoCodec", "h264"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "64"}, {"AudioSamples", "48000"}}, H264Group},
    {"Zune WMV", ".wmv", {{"VideoSize", "320x240"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "1500"}, {"VideoCodec", "wmv2"}, {"AudioCodec", "mp3"}, {"AudioChannels", "2"}, {"AudioBitrate", "128"}, {"AudioSamples", "48000"}}},
    {"3GP (for Mobile)", ".3gp", {{"VideoSize", "176x144"}, {"VideoFrameRate", "11"}, {"VideoBitrate", "120"}, {"VideoCodec", "h263"}, {"AudioCodec", "amr_nb"}, {"AudioChannels", "1"}, {"AudioBitrate", "48"}, {"AudioSamples", "8000"}, {"VideoBitrateTolerance", "60"}}},
    {"3G2 (for Mobile)", ".3g2", {{"VideoSize", "176x144"}, {"VideoFrameRate", "11"}, {"VideoBitrate", "120"}, {"VideoCodec", "mpeg4"}, {"AudioCodec", "amr_nb"}, {"AudioChannels", "1"}, {"AudioBitrate", "48"}, {"AudioSamples", "8000"}, {"VideoBitrateTolerance", "60"}}},
    {"iPhone Video", ".mpg", {{"VideoSize", "320x240"}, {"VideoBitrate", "1200"}, {"VideoCodec", "mpeg4"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "80"}, {"AudioSamples", "44100"}, {"VideoAspectRatio", "4:3"}}},
    {"iPOD Video (320x240) MPEG4", ".mpg", {{"VideoSize", "320x240"}, {"VideoBitrate", "512"}, {"VideoCodec", "mpeg4"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "64"}, {"AudioSamples", "44100"}, {"VideoAspectRatio", "4:3"}}},
    {"iPOD Video2 (640x480) MPEG4", ".mpg", {{"VideoSize", "640x480"}, {"VideoBitrate", "1200"}, {"VideoCodec", "mpeg4"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "80"}, {"AudioSamples", "44100"}, {"VideoAspectRatio", "4:3"}}},
    {"iPOD Nano (MP3)", ".mp3", {{"AudioCodec", "mp3"}}},
    {"iPOD Mini (MP3)", ".mp3", {{"AudioCodec", "mp3"}}},
    {"iPOD Shuffle (MP3)", ".mp3", {{"AudioCodec", "mp3"}}},
    {"MPEG Layer-3 (MP3 128K)", ".mp3", {{"AudioCodec", "mp3"}, {"AudioChannels", "2"}, {"AudioBitrate", "128"}, {"AudioSamples", "44100"}, {"ForceFormat", "mp3"}}},
    {"MPEG Layer-3 (MP3 320K)", ".mp3", {{"AudioCodec", "mp3"}, {"AudioChannels", "2"}, {"AudioBitrate", "320"}, {"AudioSamples", "44100"}, {"ForceFormat", "mp3"}}},
    {"WAVE (WAV)", ".wav", {{"AudioCodec", "pcm_s16le"}, {"AudioChannels", "2"}, {"AudioBitrate", "128"}, {"AudioSamples", "41000"}, {"ForceFormat", "wav"}}},
}};
// clang-format on

// H.264 at a constant quality and AAC, for MP4 files that play on every phone and browser; the
// index at the front lets a file play while it downloads. Pictures of a television recording
// come as interlaced fields, which a progressive picture would show combed; progressive ones
// pass untouched.
constexpr std::array<engine::JobSetting, 8> Mp4Group{{
    {"VideoCodec", "h264"},
    {"DeInterlace", VbTrue},
    {"VideoQuality", "22"},
    {"EncoderSpeed", "fast"},
    {"AudioCodec", "aac"},
    {"AudioBitrate", "160"},
    {"AudioChannels", "2"},
    {"FastStart", VbTrue},
}};

// Speed 6 is libvpx's real-time mode: a 720p picture codes faster than it plays on 2 cores.
// clang-format off
constexpr std::array<Preset, 7> Added{{
    {"MP4 (H.264/AAC)", ".mp4", {}, Mp4Group},
    {"MP4 (H.264/AAC, 720p)", ".mp4", {{"FitWithin", "1280x720"}}, Mp4Group},
    // Streams MP4 cannot hold as they are are converted with the settings of the group.
    {"MP4 (仅换容器，不重新编码)", ".mp4", {{"StreamCopy", VbTrue}}, Mp4Group},
    {"WebM (VP9/Opus)", ".webm", {{"VideoCodec", "libvpx-vp9"}, {"DeInterlace", VbTrue}, {"VideoQuality", "32"}, {"EncoderSpeed", "6"}, {"AudioCodec", "libopus"}, {"AudioBitrate", "128"}, {"AudioChannels", "2"}}},
    {"M4A (AAC 256K)", ".m4a", {{"AudioCodec", "aac"}, {"AudioBitrate", "256"}, {"AudioChannels", "2"}, {"FastStart", VbTrue}}},
    {"FLAC (无损)", ".flac", {{"AudioCodec", "flac"}}},
    {"Opus (128K)", ".opus", {{"AudioCodec", "libopus"}, {"AudioBitrate", "128"}, {"AudioChannels", "2"}}},
}};
// clang-format on

// Never offered in the list: an .avi file with the settings of "AVI (MPEG4-XviD-Best Quality)".
constexpr Preset CustomFormat{"Custom Format", ".avi", Listed[9].settings, Listed[9].group};

} // namespace

std::span<const Preset> listedPresets() {
    return Listed;
}

std::span<const Preset> addedPresets() {
    return Added;
}

const Preset* findPreset(std::string_view name) {
    for (const Preset& preset : Listed)
        if (preset.name == name)
            return &preset;
    if (CustomFormat.name == name)
        return &CustomFormat;
    for (const Preset& preset : Added)
        if (preset.name == name)
            return &preset;
    return nullptr;
}

std::vector<std::string_view> acceptedNames() {
    std::vector<std::string_view> names;
    for (const Preset& preset : Listed)
        names.push_back(preset.name);
    names.push_back(CustomFormat.name);
    for (const Preset& preset : Added)
        names.push_back(preset.name);
    return names;
}

std::vector<engine::JobSetting> settingsOf(const Preset& preset) {
    std::vector<engine::JobSetting> settings(preset.settings);
    settings.insert(settings.end(), preset.group.begin(), preset.group.end());
    return settings;
}

} // namespace presets
