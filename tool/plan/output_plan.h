#pragma once

#include "plan/picture_fit.h"
#include "plan/tool_options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace tool {

// What the planner needs to know about the input's chosen streams.
struct VideoSource {
    int width = 0;
    int height = 0;
    AVRational frameRate{0, 1};
    AVRational sampleAspect{0, 1};
    // Clockwise turn, in degrees (0, 90, 180 or 270), that shows the picture upright.
    int rotation = 0;
    AVCodecID codec = AV_CODEC_ID_NONE;
    // The container stores no times for the pictures (a raw elementary stream).
    bool untimed = false;
};
struct AudioSource {
    int sampleRate = 0;
    int channels = 0;
    AVCodecID codec = AV_CODEC_ID_NONE;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
};
struct InputSummary {
    std::optional<VideoSource> video;
    std::optional<AudioSource> audio;
};

struct VideoPlan {
    const AVCodec* encoder = nullptr;
    int width = 0;
    int height = 0;
    AVRational frameRate{25, 1};
    // Set when the display shape changes: square pixels after -s, or the shape of -aspect.
    std::optional<AVRational> sampleAspect;
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    // Clockwise turn applied before scaling; width and height are those of the turned picture.
    int rotation = 0;
    // Set when the picture keeps its shape inside a frame of another shape: the picture is
    // scaled to this area and the rest of the frame is black.
    std::optional<PictureArea> picture;
    // The container times packets by counting them: a late start is filled with the first
    // picture instead.
    bool fillLateStart = false;
    bool deinterlace = false;
    int64_t bitRate = 0;
    int64_t tolerance = 0;
    int64_t maxRate = 0;
    int64_t bufferSize = 0;
    std::optional<double> quantiser;
    // Encoders with a constant rate factor (x264, libvpx): used for "high quality" without a
    // bit rate, and for -crf.
    std::optional<double> rateFactor;
    // Further settings of the encoder by name, such as its speed.
    std::vector<std::pair<std::string, std::string>> encoderSettings;
    int gopSize = -1;
    uint32_t tag = 0;
};

struct AudioPlan {
    // Null when AMR-NB is encoded with libopencore-amrnb.
    const AVCodec* encoder = nullptr;
    int amrMode = 0;
    int sampleRate = 0;
    int channels = 0;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_S16;
    int64_t bitRate = 0;
    uint32_t tag = 0;
    // The container times packets by counting them: a late start and gaps are filled with
    // silence.
    bool fillLateStart = false;
};

struct OutputPlan {
    const AVOutputFormat* format = nullptr;
    std::optional<VideoPlan> video;
    std::optional<AudioPlan> audio;
    // The source's stream goes into the output as it is, packet for packet.
    bool copyVideo = false;
    bool copyAudio = false;
    bool fastStart = false;
    // One line each for every substitution the container or encoder forced.
    std::vector<std::string> warnings;
};

// Decides container, encoders, sizes, rates and rate control for this input. Throws ToolError
// for unknown names and for an input with no stream the output can hold.
OutputPlan planOutput(const ToolOptions& options, const InputSummary& input);

// The encoder behind a classic codec name ("xvid" is libxvid, "h264" libx264, "mp3"
// libmp3lame); any other name FFmpeg knows is looked up as it is. Null when unknown.
const AVCodec* findEncoder(const std::string& name, AVMediaType type);

} // namespace tool
