/*
 * Opens a file with libavformat and records the container and the parameters of the first video
 * and first audio stream. It then decodes every packet of those two streams to count pictures,
 * samples and refused packets. probeMedia owns the format context, packet and frame, and each
 * Decoder frees its codec context when probeMedia returns or throws. drain runs after every packet
 * and once more after the end-of-stream flush.
 */
#include "media_probe.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace tool_test {
namespace {

// The time base turns frame timestamps into seconds.
struct Decoder {
    AVCodecContext* context = nullptr;
    AVRational timeBase{1, 1};
    ~Decoder() { avcodec_free_context(&context); }
};

// The first plane of the decoded formats used here is 8-bit brightness.
std::array<double, 4> quarterLuma(const AVFrame* frame) {
    // Only the even-sized top-left block is summed: at width 321, halfWidth is 160, so column 320
    // is skipped. The index row / halfHeight * 2 + column / halfWidth runs 0 to 3, and max(1, ...)
    // covers frames under 2 pixels across.
    std::array<double, 4> sums{};
    const int halfWidth = frame->width / 2;
    const int halfHeight = frame->height / 2;
    for (int row = 0; row < 2 * halfHeight; ++row) {
        const uint8_t* line =
            frame->data[0] + static_cast<std::ptrdiff_t>(row) * frame->linesize[0];
        for (int column = 0; column < 2 * halfWidth; ++column) {
            sums[static_cast<std::size_t>(row / halfHeight * 2 + column / halfWidth)] +=
                line[column];
        }
    }
    for (double& sum : sums) {
        sum /= std::max(1, halfWidth * halfHeight);
    }
    return sums;
}

// Only the first decoded picture fills firstLuma and quarterLuma, copying width bytes per row so
// linesize padding is left out. Later pictures only widen the time range, because decode order can
// differ from presentation order.
void notePicture(const AVFrame* frame, double seconds, VideoInfo& video) {
    if (video.decodedFrames == 0) {
        video.firstSeconds = seconds;
        video.quarterLuma = quarterLuma(frame);
        video.firstLuma.clear();
        for (int row = 0; row < frame->height; ++row) {
            const uint8_t* line =
                frame->data[0] + static_cast<std::ptrdiff_t>(row) * frame->linesize[0];
            video.firstLuma.insert(video.firstLuma.end(), line, line + frame->width);
        }
    }
    video.firstSeconds = std::min(video.firstSeconds, seconds);
    video.lastSeconds = std::max(video.lastSeconds, seconds);
    ++video.decodedFrames;
}

// If opening fails, the context stays in the Decoder and its destructor frees it.
void open(Decoder& decoder, const AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) {
        throw std::runtime_error("no decoder for the output");
    }
    decoder.context = avcodec_alloc_context3(codec);
    decoder.timeBase = stream->time_base;
    avcodec_parameters_to_context(decoder.context, stream->codecpar);
    if (avcodec_open2(decoder.context, codec, nullptr) < 0) {
        throw std::runtime_error("cannot open decoder");
    }
}

void drain(Decoder& decoder, AVFrame* frame, MediaInfo& info) {
    // Loops until the decoder wants more input or is finished. A frame without a timestamp counts
    // as time 0.
    while (avcodec_receive_frame(decoder.context, frame) >= 0) {
        const int64_t stamp = frame->best_effort_timestamp;
        const double seconds = stamp == AV_NOPTS_VALUE ? 0 : stamp * av_q2d(decoder.timeBase);
        if (decoder.context->codec_type == AVMEDIA_TYPE_VIDEO) {
            notePicture(frame, seconds, *info.video);
        } else {
            if (info.audio->decodedSamples == 0) {
                info.audio->firstSeconds = seconds;
            }
            info.audio->decodedSamples += frame->nb_samples;
        }
        av_frame_unref(frame);
    }
}

} // namespace

MediaInfo probeMedia(const std::filesystem::path& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) {
        throw std::runtime_error("does not open as media: " + path.string());
    }
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> owner(
        context, [](AVFormatContext* c) { avformat_close_input(&c); });
    if (avformat_find_stream_info(context, nullptr) < 0) {
        throw std::runtime_error("no stream info: " + path.string());
    }
    MediaInfo info;
    info.format = context->iformat->name;
    // The container duration is in microseconds, so 2500000 becomes 2.5, and an unknown duration
    // gives 0.
    info.durationSeconds = context->duration > 0 ? context->duration / 1e6 : 0;

    Decoder videoDecoder;
    Decoder audioDecoder;
    int videoIndex = -1;
    int audioIndex = -1;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        const AVCodecParameters* p = stream->codecpar;
        if (p->codec_type == AVMEDIA_TYPE_VIDEO && videoIndex < 0) {
            videoIndex = static_cast<int>(i);
            // A missing sample aspect counts as square. For example, 320x240 with a 4:3 sample
            // aspect gives 1280:720, reduced to 16:9.
            AVRational sar = av_guess_sample_aspect_ratio(context, context->streams[i], nullptr);
            if (sar.num == 0) {
                sar = AVRational{1, 1};
            }
            AVRational dar{};
            av_reduce(&dar.num, &dar.den, static_cast<int64_t>(p->width) * sar.num,
                      static_cast<int64_t>(p->height) * sar.den, 1 << 20);
            info.video = VideoInfo{};
            info.video->codec = p->codec_id;
            info.video->width = p->width;
            info.video->height = p->height;
            info.video->frameRate = av_guess_frame_rate(context, context->streams[i], nullptr);
            info.video->displayAspect = dar;
            if (const uint8_t* matrix =
                    av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr)) {
                const double degrees =
                    -av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
                // The library's angle is counter-clockwise, hence the negation, and the modulo
                // keeps it in 0 to 359, e.g. -90 becomes 270.
                info.video->rotation = (static_cast<int>(std::lround(degrees)) % 360 + 360) % 360;
            }
            open(videoDecoder, stream);
        } else if (p->codec_type == AVMEDIA_TYPE_AUDIO && audioIndex < 0) {
            audioIndex = static_cast<int>(i);
            info.audio = AudioInfo{p->codec_id, p->sample_rate, p->ch_layout.nb_channels, 0, 0};
            open(audioDecoder, stream);
        }
    }

    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    while (av_read_frame(context, packet) >= 0) {
        Decoder* decoder = packet->stream_index == videoIndex   ? &videoDecoder
                           : packet->stream_index == audioIndex ? &audioDecoder
                                                                : nullptr;
        if (decoder != nullptr) {
            // Only packets the decoder refuses are counted; errors while receiving frames are not.
            if (avcodec_send_packet(decoder->context, packet) < 0) {
                ++info.decodeErrors;
            }
            drain(*decoder, frame, info);
        }
        av_packet_unref(packet);
    }
    for (Decoder* decoder : {&videoDecoder, &audioDecoder}) {
        if (decoder->context != nullptr) {
            // The null packet starts the flush, so frames the decoder still holds come out.
            avcodec_send_packet(decoder->context, nullptr);
            drain(*decoder, frame, info);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    return info;
}

} // namespace tool_test
