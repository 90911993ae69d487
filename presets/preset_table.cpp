/*
 * Defines every output preset as constant data in three tables: per-preset setting arrays, the
 * shared setting groups, and the presets built from them. These are the 29 drop-down entries, a
 * hidden "Custom Format" built at compile time from one listed entry, and the presets for current
 * players. findPreset and acceptedNames walk the tables in the same order (listed, Custom Format,
 * added), so they agree on which names exist, and for a repeated name the first match wins.
 * settingsOf flattens a preset into the sequence a job receives: its own settings, then its group.
 * Everything lives in static storage, so the spans and pointers handed out stay valid.
 */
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

// Each preset's own settings, in list order.
// clang-format off
constexpr engine::JobSetting FlvSettings[] = {{"VideoSize", "352x288"}, {"VideoFrameRate", "25"}, {"VideoBitrate", "360"}, {"VideoCodec", "h263"}, {"AudioCodec", "mp3"}, {"AudioChannels", "1"}, {"AudioBitrate", "64"}, {"AudioSamples", "22050"}};
// Each Compatible and Best Quality pair differs only in what Best leaves out. Best drops
// AudioSamples, and for the AVI pairs AudioBitrate as well, so the engine's current values for
// those stay in force.
constexpr engine::JobSetting MpegCompatibleSettings[] = {{"VideoFrameRate", "29.97"}, {"VideoCodec", "mpeg1video"}, {"AudioChannels", "2"}, {"AudioSamples", "44100"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}};
constexpr engine::JobSetting MpegBestSettings[] = {{"VideoFrameRate", "29.97"}, {"VideoCodec", "mpeg1video"}, {"AudioChannels", "2"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}};
constexpr engine::JobSetting WmvCompatibleSettings[] = {{"VideoCodec", "wmv2"}, {"AudioChannels", "2"}, {"AudioSamples", "44100"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}};
constexpr engine::JobSetting WmvBestSettings[] = {{"VideoCodec", "wmv2"}, {"AudioChannels", "2"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}};
constexpr engine::JobSetting RealMediaSettings[] = {{"VideoCodec", "rv20"}, {"AudioChannels", "2"}, {"AudioSamples", "44100"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}};
constexpr engine::JobSetting DivxCompatibleSettings[] = {{"VideoSize", "640x480"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "360"}, {"VideoCodec", "mpeg4"}, {"AudioChannels", "2"}, {"AudioBitrate", "48"}, {"AudioSamples", "22050"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}};
constexpr engine::JobSetting DivxBestSettings[] = {{"VideoSize", "640x480"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "360"}, {"VideoCodec", "mpeg4"}, {"AudioChannels", "2"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}};
constexpr engine::JobSetting XvidCompatibleSettings[] = {{"VideoSize", "640x480"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "360"}, {"VideoCodec", "xvid"}, {"AudioChannels", "2"}, {"AudioBitrate", "48"}, {"AudioSamples", "22050"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}};
constexpr engine::JobSetting XvidBestSettings[] = {{"VideoSize", "640x480"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "360"}, {"VideoCodec", "xvid"}, {"AudioChannels", "2"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}};
constexpr engine::JobSetting QuickTimeSettings[] = {{"VideoSize", "320x240"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "360"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "48"}, {"AudioSamples", "44100"}, {"DeInterlace", VbTrue}, {"SameQuality", VbTrue}};
// The three xvid entries of this family share all their audio settings and differ only in picture:
// 368x208 at VideoBitrate 512 or 768, or 160x112 at 216.
constexpr engine::JobSetting PspNormalSettings[] = {{"VideoSize", "368x208"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "512"}, {"VideoCodec", "xvid"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "64"}, {"AudioSamples", "24000"}};
constexpr engine::JobSetting PspExcellentSettings[] = {{"VideoSize", "368x208"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "768"}, {"VideoCodec", "xvid"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "64"}, {"AudioSamples", "24000"}};
constexpr engine::JobSetting PspMinimalSettings[] = {{"VideoSize", "160x112"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "216"}, {"VideoCodec", "xvid"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "64"}, {"AudioSamples", "24000"}};
// This entry and ZuneAvcSettings get H264Group appended through their Listed entries. settingsOf
// therefore gives 8 own settings followed by the group's 4, 12 in all.
constexpr engine::JobSetting PspAvcSettings[] = {{"VideoSize", "368x208"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "400"}, {"VideoCodec", "h264"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "128"}, {"AudioSamples", "48000"}};
constexpr engine::JobSetting ZuneMpeg4Settings[] = {{"VideoSize", "320x240"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "1500"}, {"VideoCodec", "mpeg4"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "128"}, {"AudioSamples", "48000"}};
constexpr engine::JobSetting ZuneAvcSettings[] = {{"VideoSize", "320x240"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "1500"}, {"VideoCodec", "h264"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "64"}, {"AudioSamples", "48000"}};
constexpr engine::JobSetting ZuneWmvSettings[] = {{"VideoSize", "320x240"}, {"VideoFrameRate", "29.97"}, {"VideoBitrate", "1500"}, {"VideoCodec", "wmv2"}, {"AudioCodec", "mp3"}, {"AudioChannels", "2"}, {"AudioBitrate", "128"}, {"AudioSamples", "48000"}};
// The 3GP and 3G2 settings differ only in VideoCodec, h263 against mpeg4. Both also set
// VideoBitrateTolerance, which no other preset here writes.
constexpr engine::JobSetting ThreeGpSettings[] = {{"VideoSize", "176x144"}, {"VideoFrameRate", "11"}, {"VideoBitrate", "120"}, {"VideoCodec", "h263"}, {"AudioCodec", "amr_nb"}, {"AudioChannels", "1"}, {"AudioBitrate", "48"}, {"AudioSamples", "8000"}, {"VideoBitrateTolerance", "60"}};
constexpr engine::JobSetting ThreeG2Settings[] = {{"VideoSize", "176x144"}, {"VideoFrameRate", "11"}, {"VideoBitrate", "120"}, {"VideoCodec", "mpeg4"}, {"AudioCodec", "amr_nb"}, {"AudioChannels", "1"}, {"AudioBitrate", "48"}, {"AudioSamples", "8000"}, {"VideoBitrateTolerance", "60"}};
constexpr engine::JobSetting IphoneVideoSettings[] = {{"VideoSize", "320x240"}, {"VideoBitrate", "1200"}, {"VideoCodec", "mpeg4"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "80"}, {"AudioSamples", "44100"}, {"VideoAspectRatio", "4:3"}};
constexpr engine::JobSetting IpodVideoSettings[] = {{"VideoSize", "320x240"}, {"VideoBitrate", "512"}, {"VideoCodec", "mpeg4"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "64"}, {"AudioSamples", "44100"}, {"VideoAspectRatio", "4:3"}};
constexpr engine::JobSetting IpodVideo2Settings[] = {{"VideoSize", "640x480"}, {"VideoBitrate", "1200"}, {"VideoCodec", "mpeg4"}, {"AudioCodec", "aac"}, {"AudioChannels", "2"}, {"AudioBitrate", "80"}, {"AudioSamples", "44100"}, {"VideoAspectRatio", "4:3"}};
// One array serves three listed entries, which therefore write only the audio codec and take every
// other value from the engine.
constexpr engine::JobSetting IpodMp3Settings[] = {{"AudioCodec", "mp3"}};
// The 128K and 320K arrays differ only in AudioBitrate.
constexpr engine::JobSetting Mp3At128Settings[] = {{"AudioCodec", "mp3"}, {"AudioChannels", "2"}, {"AudioBitrate", "128"}, {"AudioSamples", "44100"}, {"ForceFormat", "mp3"}};
constexpr engine::JobSetting Mp3At320Settings[] = {{"AudioCodec", "mp3"}, {"AudioChannels", "2"}, {"AudioBitrate", "320"}, {"AudioSamples", "44100"}, {"ForceFormat", "mp3"}};
constexpr engine::JobSetting WaveSettings[] = {{"AudioCodec", "pcm_s16le"}, {"AudioChannels", "2"}, {"AudioBitrate", "128"}, {"AudioSamples", "41000"}, {"ForceFormat", "wav"}};

// The order here is both the drop-down order and the search order of listedNamed and findPreset.
// An entry that names H264Group writes those four settings after its own; the others keep the
// empty default group.
constexpr std::array<Preset, 29> Listed{{
    {"FLV (Flash Live Video)", ".flv", FlvSettings},
    {"MPEG (Max Compatible)", ".mpg", MpegCompatibleSettings},
    {"MPEG (Best Quality)", ".mpg", MpegBestSettings},
    {"WMV(WindowsMedia-Compatible)", ".wmv", WmvCompatibleSettings},
    {"WMV(WindowsMedia-Best Quality)", ".wmv", WmvBestSettings},
    {"RM (RealONE/RealPlayer)", ".rm", RealMediaSettings},
    {"AVI (MPEG4-DivX-Compatible)", ".avi", DivxCompatibleSettings},
    {"AVI (MPEG4-DivX-Best Quality)", ".avi", DivxBestSettings},
    {"AVI (MPEG4-XviD-Compatible)", ".avi", XvidCompatibleSettings},
    {"AVI (MPEG4-XviD-Best Quality)", ".avi", XvidBestSettings},
    {"QuickTime MOV", ".mov", QuickTimeSettings},
    {"Sony PSP (Normal)", ".avi", PspNormalSettings},
    {"Sony PSP (Excellent Quality)", ".avi", PspExcellentSettings},
    {"Sony PSP (Minimal Size)", ".avi", PspMinimalSettings},
    {"Sony PSP (PSP AVC)", ".avi", PspAvcSettings, H264Group},
    {"Zune MPEG-4 Video", ".avi", ZuneMpeg4Settings},
    {"Zune MPEG-4 AVC", ".avi", ZuneAvcSettings, H264Group},
    {"Zune WMV", ".wmv", ZuneWmvSettings},
    {"3GP (for Mobile)", ".3gp", ThreeGpSettings},
    {"3G2 (for Mobile)", ".3g2", ThreeG2Settings},
    {"iPhone Video", ".mpg", IphoneVideoSettings},
    {"iPOD Video (320x240) MPEG4", ".mpg", IpodVideoSettings},
    {"iPOD Video2 (640x480) MPEG4", ".mpg", IpodVideo2Settings},
    {"iPOD Nano (MP3)", ".mp3", IpodMp3Settings},
    {"iPOD Mini (MP3)", ".mp3", IpodMp3Settings},
    {"iPOD Shuffle (MP3)", ".mp3", IpodMp3Settings},
    {"MPEG Layer-3 (MP3 128K)", ".mp3", Mp3At128Settings},
    {"MPEG Layer-3 (MP3 320K)", ".mp3", Mp3At320Settings},
    {"WAVE (WAV)", ".wav", WaveSettings},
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

// The own settings of the presets for today's players, in list order.
// clang-format off
constexpr engine::JobSetting Mp4At720Settings[] = {{"FitWithin", "1280x720"}};
// With Mp4Group appended, the stream-copy preset writes StreamCopy first and then the group's
// eight settings, nine entries in all. The plain MP4 preset passes {} as its own settings and
// writes only the eight.
constexpr engine::JobSetting Mp4StreamCopySettings[] = {{"StreamCopy", VbTrue}};
// Speed 6 is libvpx's real-time mode: a 720p picture codes faster than it plays on 2 cores.
constexpr engine::JobSetting WebMSettings[] = {{"VideoCodec", "libvpx-vp9"}, {"DeInterlace", VbTrue}, {"VideoQuality", "32"}, {"EncoderSpeed", "6"}, {"AudioCodec", "libopus"}, {"AudioBitrate", "128"}, {"AudioChannels", "2"}};
// The audio-only presets from here on name no video setting, so any video values the engine holds
// are left as they are.
constexpr engine::JobSetting M4aSettings[] = {{"AudioCodec", "aac"}, {"AudioBitrate", "256"}, {"AudioChannels", "2"}, {"FastStart", VbTrue}};
constexpr engine::JobSetting FlacSettings[] = {{"AudioCodec", "flac"}};
constexpr engine::JobSetting OpusSettings[] = {{"AudioCodec", "libopus"}, {"AudioBitrate", "128"}, {"AudioChannels", "2"}};

// These presets are searched after Listed and CustomFormat and are named after them by
// acceptedNames. Two names hold UTF-8 Chinese text, which findPreset compares byte for byte.
constexpr std::array<Preset, 7> Added{{
    {"MP4 (H.264/AAC)", ".mp4", {}, Mp4Group},
    {"MP4 (H.264/AAC, 720p)", ".mp4", Mp4At720Settings, Mp4Group},
    // Streams MP4 cannot hold as they are are converted with the settings of the group.
    {"MP4 (仅换容器，不重新编码)", ".mp4", Mp4StreamCopySettings, Mp4Group},
    {"WebM (VP9/Opus)", ".webm", WebMSettings},
    {"M4A (AAC 256K)", ".m4a", M4aSettings},
    {"FLAC (无损)", ".flac", FlacSettings},
    {"Opus (128K)", ".opus", OpusSettings},
}};
// clang-format on

// The listed preset of that name; a name not in the list does not compile.
consteval const Preset& listedNamed(std::string_view name) {
    // This runs only at compile time. If no name matches, control reaches the throw, which is not
    // allowed in a constant evaluation, and that turns an unknown name into a build error.
    for (const Preset& preset : Listed)
        if (preset.name == name)
            return preset;
    throw "no listed preset has that name";
}

// Never offered in the list: an .avi file with the settings of "AVI (MPEG4-XviD-Best Quality)".
constexpr const Preset& XvidBestQuality = listedNamed("AVI (MPEG4-XviD-Best Quality)");
// Copies the listed entry's extension and spans, not its arrays, so this preset writes exactly
// that entry's settings and its empty group; only the name differs.
constexpr Preset CustomFormat{"Custom Format", XvidBestQuality.extension, XvidBestQuality.settings,
                              XvidBestQuality.group};

} // namespace

// Returns a view of a static array, so the span stays valid for the whole run.
std::span<const Preset> listedPresets() {
    return Listed;
}

std::span<const Preset> addedPresets() {
    return Added;
}

// Searches in the same order acceptedNames lists. The returned pointer points into static storage.
// Matching is exact ==, so "WAVE (WAV)" returns &Listed[28], while "wave (wav)" returns nullptr.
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

// Gives 29 + 1 + 7 = 37 names. The views point at static string literals, so they outlive the
// returned vector.
std::vector<std::string_view> acceptedNames() {
    std::vector<std::string_view> names;
    for (const Preset& preset : Listed)
        names.push_back(preset.name);
    names.push_back(CustomFormat.name);
    for (const Preset& preset : Added)
        names.push_back(preset.name);
    return names;
}

// Own settings come first and group settings after. For "MP4 (H.264/AAC, 720p)" that is FitWithin
// followed by Mp4Group's eight settings, nine entries. A key named in both parts would appear
// twice, because nothing removes duplicates.
std::vector<engine::JobSetting> settingsOf(const Preset& preset) {
    std::vector<engine::JobSetting> settings(preset.settings.begin(), preset.settings.end());
    settings.insert(settings.end(), preset.group.begin(), preset.group.end());
    return settings;
}

} // namespace presets
