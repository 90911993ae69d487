/*
 * Holds the fixed table of conversion presets and looks them up by display name. Each row gives
 * the output extension and the engine settings in the column order of the comment above the table.
 * An empty text or a false flag leaves that setting to the engine when writePresetSettings applies
 * the row. The table and the unlisted Custom Format preset are both built at compile time and live
 * for the whole program, so callers may keep the pointers and spans handed out.
 */
#include "main_window/presets.h"

#include <array>

namespace main_window {
namespace {

// clang-format off
// name, ext, size, rate, video bit rate, video codec, audio codec, channels, audio bit rate,
// samples, deinterlace, same quality, bit-rate tolerance, aspect, format, H.264 group
constexpr std::array<Preset, 29> Listed{{
    {"FLV (Flash Live Video)", ".flv", "352x288", "25", "360", "h263", "mp3", "1", "64", "22050", false, false, "", "", "", false},
    {"MPEG (Max Compatible)", ".mpg", "", "29.97", "", "mpeg1video", "", "2", "", "44100", true, true, "", "", "", false},
    {"MPEG (Best Quality)", ".mpg", "", "29.97", "", "mpeg1video", "", "2", "", "", true, true, "", "", "", false},
    {"WMV(WindowsMedia-Compatible)", ".wmv", "", "", "", "wmv2", "", "2", "", "44100", true, true, "", "", "", false},
    {"WMV(WindowsMedia-Best Quality)", ".wmv", "", "", "", "wmv2", "", "2", "", "", true, true, "", "", "", false},
    {"RM (RealONE/RealPlayer)", ".rm", "", "", "", "rv20", "", "2", "", "44100", true, true, "", "", "", false},
    {"AVI (MPEG4-DivX-Compatible)", ".avi", "640x480", "29.97", "360", "mpeg4", "", "2", "48", "22050", true, true, "", "", "", false},
    {"AVI (MPEG4-DivX-Best Quality)", ".avi", "640x480", "29.97", "360", "mpeg4", "", "2", "", "", true, true, "", "", "", false},
    {"AVI (MPEG4-XviD-Compatible)", ".avi", "640x480", "29.97", "360", "xvid", "", "2", "48", "22050", true, true, "", "", "", false},
    {"AVI (MPEG4-XviD-Best Quality)", ".avi", "640x480", "29.97", "360", "xvid", "", "2", "", "", true, true, "", "", "", false},
    {"QuickTime MOV", ".mov", "320x240", "29.97", "360", "", "aac", "2", "48", "44100", true, true, "", "", "", false},
    {"Sony PSP (Normal)", ".avi", "368x208", "29.97", "512", "xvid", "aac", "2", "64", "24000", false, false, "", "", "", false},
    {"Sony PSP (Excellent Quality)", ".avi", "368x208", "29.97", "768", "xvid", "aac", "2", "64", "24000", false, false, "", "", "", false},
    {"Sony PSP (Minimal Size)", ".avi", "160x112", "29.97", "216", "xvid", "aac", "2", "64", "24000", false, false, "", "", "", false},
    {"Sony PSP (PSP AVC)", ".avi", "368x208", "29.97", "400", "h264", "aac", "2", "128", "48000", false, false, "", "", "", true},
    {"Zune MPEG-4 Video", ".avi", "320x240", "29.97", "1500", "mpeg4", "aac", "2", "128", "48000", false, false, "", "", "", false},
    {"Zune MPEG-4 AVC", ".avi", "320x240", "29.97", "1500", "h264", "aac", "2", "64", "48000", false, false, "", "", "", true},
    {"Zune WMV", ".wmv", "320x240", "29.97", "1500", "wmv2", "mp3", "2", "128", "48000", false, false, "", "", "", false},
    {"3GP (for Mobile)", ".3gp", "176x144", "11", "120", "h263", "amr_nb", "1", "48", "8000", false, false, "60", "", "", false},
    {"3G2 (for Mobile)", ".3g2", "176x144", "11", "120", "mpeg4", "amr_nb", "1", "48", "8000", false, false, "60", "", "", false},
    {"iPhone Video", ".mpg", "320x240", "", "1200", "mpeg4", "aac", "2", "80", "44100", false, false, "", "4:3", "", false},
    {"iPOD Video (320x240) MPEG4", ".mpg", "320x240", "", "512", "mpeg4", "aac", "2", "64", "44100", false, false, "", "4:3", "", false},
    {"iPOD Video2 (640x480) MPEG4", ".mpg", "640x480", "", "1200", "mpeg4", "aac", "2", "80", "44100", false, false, "", "4:3", "", false},
    {"iPOD Nano (MP3)", ".mp3", "", "", "", "", "mp3", "", "", "", false, false, "", "", "", false},
    {"iPOD Mini (MP3)", ".mp3", "", "", "", "", "mp3", "", "", "", false, false, "", "", "", false},
    {"iPOD Shuffle (MP3)", ".mp3", "", "", "", "", "mp3", "", "", "", false, false, "", "", "", false},
    {"MPEG Layer-3 (MP3 128K)", ".mp3", "", "", "", "", "mp3", "2", "128", "44100", false, false, "", "", "mp3", false},
    {"MPEG Layer-3 (MP3 320K)", ".mp3", "", "", "", "", "mp3", "2", "320", "44100", false, false, "", "", "mp3", false},
    {"WAVE (WAV)", ".wav", "", "", "", "", "pcm_s16le", "2", "128", "41000", false, false, "", "", "wav", false},
}};
// clang-format on

// Never offered in the list: an .avi file with the settings of "AVI (MPEG4-XviD-Best Quality)".
constexpr Preset CustomFormat = [] {
    // Copies the whole row at index 9, so every setting, including its false H.264 flag, matches
    // that preset; only the name differs, and findPreset reaches it only by that exact name.
    Preset custom = Listed[9];
    custom.name = "Custom Format";
    // That row already ends in .avi; setting it here keeps Custom Format writing .avi even if the
    // row's extension changes.
    custom.extension = ".avi";
    return custom;
}();

} // namespace

// All 29 listed rows in table order; Custom Format is not among them.
std::span<const Preset> listedPresets() {
    return Listed;
}

// The search is linear, exact and case-sensitive: the listed rows are checked first, then Custom
// Format. No row has an empty name, so an empty or unknown name ends in nullptr.
const Preset* findPreset(std::string_view name) {
    // The first match wins; all 29 names differ, so each listed name finds its own row.
    for (const Preset& preset : Listed)
        if (preset.name == name)
            return &preset;
    if (CustomFormat.name == name)
        return &CustomFormat;
    // Callers must check for nullptr before using the result.
    return nullptr;
}

} // namespace main_window
