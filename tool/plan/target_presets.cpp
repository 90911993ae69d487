/*
 * Turns a VCD, SVCD or DVD target name into defaults for the conversion options. parseTarget
 * splits an optional norm prefix from the disc name and finds the disc's row in the table.
 * applyTarget then picks the norm from the prefix, or else from the input's frame rate, and fills
 * each option still unset from that row and norm. requireKnownTarget is the check to run on the
 * value first, since applyTarget uses the row it finds without looking.
 */
#include "plan/target_presets.h"

#include "report/tool_error.h"

#include <array>
#include <cstdint>

namespace tool {
namespace {

enum class Norm { Pal, Ntsc, Film };

// One row of disc settings: rates in bits per second, the height for each norm, and the sample
// rate in Hz.
struct TargetDisc {
    const char* name;
    const char* format;
    const char* videoCodec;
    const char* audioCodec;
    int width;
    int palHeight;
    int ntscHeight;
    int64_t videoBitrate;
    int64_t maxRate;
    int64_t bufferSize; // bits
    int64_t audioBitrate;
    int sampleRate;
};

// The classic disc settings; NTSC and film share the NTSC frame size.
constexpr std::array<TargetDisc, 3> discs{{
    {"vcd", "vcd", "mpeg1video", "mp2", 352, 288, 240, 1150000, 1150000, 327680, 224000, 44100},
    {"svcd", "svcd", "mpeg2video", "mp2", 480, 576, 480, 2040000, 2516000, 1835008, 224000, 44100},
    {"dvd", "dvd", "mpeg2video", "ac3", 720, 576, 480, 6000000, 9000000, 1835008, 448000, 48000},
}};

struct ParsedTarget {
    const TargetDisc* disc = nullptr;
    std::optional<Norm> norm;
};

// Only the first matching prefix is taken off, and the rest must equal a disc name exactly:
// "pal-dvd" gives the dvd row and PAL, "dvd" gives the row and no norm, and anything else leaves
// disc null.
ParsedTarget parseTarget(const std::string& value) {
    ParsedTarget parsed;
    std::string name = value;
    const std::array<std::pair<const char*, Norm>, 3> prefixes{
        {{"pal-", Norm::Pal}, {"ntsc-", Norm::Ntsc}, {"film-", Norm::Film}}};
    for (const auto& [prefix, norm] : prefixes) {
        if (name.starts_with(prefix)) {
            parsed.norm = norm;
            name.erase(0, std::string(prefix).size());
            break;
        }
    }
    for (const TargetDisc& disc : discs) {
        if (name == disc.name) {
            parsed.disc = &disc;
        }
    }
    return parsed;
}

// A rate that is missing or not positive counts as NTSC, as does any rate outside the PAL and film
// windows; 23.976 lands in the film window, 29.97 in neither.
Norm guessNorm(AVRational inputFrameRate) {
    if (inputFrameRate.num <= 0 || inputFrameRate.den <= 0) {
        return Norm::Ntsc;
    }
    const double rate = av_q2d(inputFrameRate);
    if (rate > 24.5 && rate < 25.5) {
        return Norm::Pal;
    }
    if (rate > 23.9 && rate < 24.1) {
        return Norm::Film;
    }
    return Norm::Ntsc;
}

} // namespace

void requireKnownTarget(const std::string& option, const std::string& value) {
    if (parseTarget(value).disc == nullptr) {
        throw ToolError("unknown target \"" + value + "\" for " + option +
                            " (use vcd, svcd or dvd, optionally with pal-, ntsc- or film-)",
                        FailureKind::UnsupportedSetting);
    }
}

void applyTarget(ToolOptions& options, AVRational inputFrameRate) {
    if (!options.target) {
        return;
    }
    const ParsedTarget parsed = parseTarget(*options.target);
    const TargetDisc& disc = *parsed.disc;
    // An explicit prefix beats the guess from the frame rate.
    const Norm norm = parsed.norm.value_or(guessNorm(inputFrameRate));
    const bool pal = norm == Norm::Pal;
    const AVRational rate = pal                  ? AVRational{25, 1}
                            : norm == Norm::Film ? AVRational{24000, 1001}
                                                 : AVRational{30000, 1001};

    // Each value_or keeps what the command line gave. For "dvd" with a 25 fps input and nothing
    // else set, this yields the dvd format and mpeg2video at 720x576 and 25/1 with GOP 15. The
    // video gets 6000000 bps, at most 9000000, and a 1835008-bit buffer; the audio is ac3 at
    // 448000 bps, 48000 Hz, two channels.
    options.format = options.format.value_or(disc.format);
    options.videoCodec = options.videoCodec.value_or(disc.videoCodec);
    options.audioCodec = options.audioCodec.value_or(disc.audioCodec);
    options.frameSize =
        options.frameSize.value_or(FrameSize{disc.width, pal ? disc.palHeight : disc.ntscHeight});
    options.frameRate = options.frameRate.value_or(rate);
    options.gopSize = options.gopSize.value_or(norm == Norm::Ntsc ? 18 : 15);
    options.videoBitrate = options.videoBitrate.value_or(disc.videoBitrate);
    options.maxRate = options.maxRate.value_or(disc.maxRate);
    options.bufferSize = options.bufferSize.value_or(disc.bufferSize);
    options.audioBitrate = options.audioBitrate.value_or(disc.audioBitrate);
    options.sampleRate = options.sampleRate.value_or(disc.sampleRate);
    options.channels = options.channels.value_or(2);
    // An aspect ratio left open becomes 4:3 for every disc.
    if (!options.aspect) {
        options.aspect = AVRational{4, 3};
    }
}

} // namespace tool
