/*
 * Turns a Preset row into engine setter calls. An empty text field or a false flag writes nothing,
 * so the engine keeps what an earlier preset or its defaults left there. For example, "iPOD Nano
 * (MP3)" writes only AudioCodec "mp3".
 */
#include "main_window/preset_settings.h"

#include "engine/avc.h"

#include <string>

namespace main_window {
namespace {

// Takes the setter as a member-function pointer so that each named field is one line, and copies
// the string_view into the std::string the setter takes.
void writeIfNamed(engine::AVC& avc, void (engine::AVC::*writer)(std::string),
                  std::string_view value) {
    if (!value.empty())
        (avc.*writer)(std::string(value));
}

} // namespace

void writePresetSettings(const Preset& preset, engine::AVC& avc) {
    writeIfNamed(avc, &engine::AVC::VideoSize, preset.videoSize);
    writeIfNamed(avc, &engine::AVC::VideoFrameRate, preset.videoFrameRate);
    writeIfNamed(avc, &engine::AVC::VideoBitrate, preset.videoBitrate);
    writeIfNamed(avc, &engine::AVC::VideoCodec, preset.videoCodec);
    writeIfNamed(avc, &engine::AVC::AudioCodec, preset.audioCodec);
    writeIfNamed(avc, &engine::AVC::AudioChannels, preset.audioChannels);
    writeIfNamed(avc, &engine::AVC::AudioBitrate, preset.audioBitrate);
    writeIfNamed(avc, &engine::AVC::AudioSamples, preset.audioSamples);
    if (preset.deInterlace)
        avc.DeInterlace(common::VbTrue);
    if (preset.sameQuality)
        avc.SameQuality(common::VbTrue);
    writeIfNamed(avc, &engine::AVC::VideoBitrateTolerance, preset.videoBitrateTolerance);
    writeIfNamed(avc, &engine::AVC::VideoAspectRatio, preset.videoAspectRatio);
    writeIfNamed(avc, &engine::AVC::ForceFormat, preset.forceFormat);
    // H.264 rows also get four fixed values from the same constants for every such row, not from
    // the row's own fields.
    if (preset.h264Group) {
        avc.GroupOfPictureSize(std::string(H264GroupOfPictureSize));
        avc.VideoQuantiserScale(std::string(H264VideoQuantiserScale));
        avc.MaxVideoBitrate(std::string(H264MaxVideoBitrate));
        avc.RateControlBuffer(std::string(H264RateControlBuffer));
    }
}

} // namespace main_window
