#pragma once

#include "plan/value_parsing.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tool {

// The conversion asked for on the command line, with values already in FFmpeg's units
// (bits per second, bits, rationals).
struct ToolOptions {
    std::string input;
    std::string destination;
    bool overwrite = false;

    std::optional<int64_t> videoBitrate;
    std::optional<AVRational> frameRate;
    std::optional<FrameSize> frameSize;
    std::optional<std::string> videoCodec;
    std::optional<uint32_t> videoTag;
    std::optional<AVRational> aspect;
    std::optional<int64_t> bitrateTolerance;
    std::optional<std::string> format;
    std::optional<std::string> target;
    std::optional<int64_t> bufferSize;
    std::optional<int> gopSize;
    std::optional<double> quantiser;
    std::optional<int64_t> maxRate;
    bool deinterlace = false;
    bool sameQuality = false;
    // A fixed frame size fills the frame, whatever the picture's shape.
    bool stretch = false;
    // Constant quality (x264's and libvpx's rate factor; a quantiser for other encoders).
    std::optional<double> quality;
    // The encoder's speed: a preset name for x264, a cpu-used number for libvpx.
    std::optional<std::string> speed;
    // Without -s: the picture is made smaller, keeping its shape, to lie within this size.
    std::optional<FrameSize> fitWithin;
    // Streams the container holds as they are are copied, packet for packet.
    bool streamCopy = false;
    // MP4 and QuickTime: the index goes before the media, so the file plays while it loads.
    bool fastStart = false;

    std::optional<std::string> audioCodec;
    std::optional<uint32_t> audioTag;
    std::optional<int64_t> audioBitrate;
    std::optional<int> sampleRate;
    std::optional<int> channels;
};

} // namespace tool
