#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/rational.h>
}

namespace tool_test {

struct VideoInfo {
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0;
    int height = 0;
    AVRational frameRate{0, 1};
    AVRational displayAspect{0, 1};
    int decodedFrames = 0;
    // Presentation times of the first and last decoded picture.
    double firstSeconds = 0;
    double lastSeconds = 0;
    // Mean brightness (0-255) of the quarters of the first picture: top left, top right,
    // bottom left, bottom right.
    std::array<double, 4> quarterLuma{};
    // The brightness of every pixel of the first picture, row after row, width per row.
    std::vector<uint8_t> firstLuma;
    // The clockwise turn the stream's display matrix asks for, in degrees.
    int rotation = 0;
};

struct AudioInfo {
    AVCodecID codec = AV_CODEC_ID_NONE;
    int sampleRate = 0;
    int channels = 0;
    int64_t decodedSamples = 0;
    double firstSeconds = 0;
};

// What libavformat and libavcodec make of a file: the container, the first video and audio
// stream, and how much of each decodes. Playing it through proves it is usable.
struct MediaInfo {
    std::string format;
    double durationSeconds = 0;
    std::optional<VideoInfo> video;
    std::optional<AudioInfo> audio;
    int decodeErrors = 0;
};

// Throws std::runtime_error when the file does not open as media.
MediaInfo probeMedia(const std::filesystem::path& path);

} // namespace tool_test
