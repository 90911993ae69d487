/*
 * Opens FFmpeg encoders from a video or audio plan and drives them through the send-frame,
 * receive-packet cycle. Each factory allocates a context, copies the plan into context fields or
 * an options dictionary, and hands both to open, which consumes the dictionary and throws on
 * failure. The opened context then lives in the returned CodecEncoder.
 */
#include "codec/codec_encoder.h"

#include "report/tool_error.h"

#include <string>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/opt.h>
}

namespace tool {
namespace {

CodecContextPtr allocate(const AVCodec* encoder) {
    CodecContextPtr context(avcodec_alloc_context3(encoder));
    if (!context) {
        throw ToolError("out of memory");
    }
    // Let the encoder use every core it can.
    context->thread_count = 0;
    return context;
}

void open(AVCodecContext* context, const AVCodec* encoder, AVDictionary** settings) {
    const int opened = avcodec_open2(context, encoder, settings);
    // The dictionary is freed whether or not opening worked, so entries the encoder did not take
    // are dropped without an error.
    av_dict_free(settings);
    check(opened, std::string("cannot start the ") + encoder->name + " encoder",
          FailureKind::UnsupportedSetting);
}

} // namespace

CodecEncoder CodecEncoder::forVideo(const VideoPlan& plan, AVRational timeBase,
                                    AVRational sampleAspect, bool globalHeader) {
    CodecContextPtr context = allocate(plan.encoder);
    context->width = plan.width;
    context->height = plan.height;
    context->pix_fmt = plan.pixelFormat;
    context->time_base = timeBase;
    context->framerate = plan.frameRate;
    context->sample_aspect_ratio = sampleAspect;
    context->codec_tag = plan.tag;
    // A negative gopSize keeps the library's default key frame spacing.
    if (plan.gopSize >= 0) {
        context->gop_size = plan.gopSize;
    }
    AVDictionary* settings = nullptr;
    if (plan.quantiser) {
        context->flags |= AV_CODEC_FLAG_QSCALE;
        // The quantiser is stored as a lambda: 4 times FF_QP2LAMBDA (118) plus 0.5 truncates to
        // 472. A quantiser takes precedence, so bitRate is then not set.
        context->global_quality = static_cast<int>(FF_QP2LAMBDA * *plan.quantiser + 0.5);
    } else if (plan.bitRate > 0) {
        context->bit_rate = plan.bitRate;
    }
    if (plan.rateFactor) {
        // The rate factor reaches the encoder as its crf option, applied only when open runs.
        av_dict_set(&settings, "crf", std::to_string(*plan.rateFactor).c_str(), 0);
        // Without a bit rate libvpx codes for the quality alone instead of capping it.
        if (plan.bitRate == 0) {
            context->bit_rate = 0;
        }
    }
    // Set after crf, so a plan setting with the same name replaces it.
    for (const auto& [name, value] : plan.encoderSettings) {
        av_dict_set(&settings, name.c_str(), value.c_str(), 0);
    }
    if (plan.tolerance > 0) {
        context->bit_rate_tolerance = static_cast<int>(plan.tolerance);
    }
    if (plan.maxRate > 0) {
        context->rc_max_rate = plan.maxRate;
    }
    if (plan.bufferSize > 0) {
        context->rc_buffer_size = static_cast<int>(plan.bufferSize);
    }
    if (globalHeader) {
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    open(context.get(), plan.encoder, &settings);
    return CodecEncoder(std::move(context));
}

CodecEncoder CodecEncoder::forAudio(const AudioPlan& plan, bool globalHeader) {
    CodecContextPtr context = allocate(plan.encoder);
    context->sample_rate = plan.sampleRate;
    context->sample_fmt = plan.sampleFormat;
    // The library's default layout for the count, e.g. stereo for 2 channels.
    av_channel_layout_default(&context->ch_layout, plan.channels);
    // One tick per sample: at 48000 Hz a 1024-sample frame spans 1024 ticks.
    context->time_base = AVRational{1, plan.sampleRate};
    context->codec_tag = plan.tag;
    if (plan.bitRate > 0) {
        context->bit_rate = plan.bitRate;
    }
    if (globalHeader) {
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    AVDictionary* settings = nullptr;
    open(context.get(), plan.encoder, &settings);
    return CodecEncoder(std::move(context));
}

void CodecEncoder::sendFrame(AVFrame* frame) {
    // A fixed quantiser is read from each frame; a decoder's leftover value would let the
    // encoder start its oversize re-coding from the finest quantiser.
    if (frame != nullptr && (m_context->flags & AV_CODEC_FLAG_QSCALE) != 0) {
        frame->quality = m_context->global_quality;
    }
    check(avcodec_send_frame(m_context.get(), frame),
          std::string("the ") + m_context->codec->name + " encoder failed");
}

bool CodecEncoder::receivePacket(AVPacket* packet) {
    const int received = avcodec_receive_packet(m_context.get(), packet);
    // EAGAIN means more input is needed and EOF means the drain is done; both give false, and any
    // other negative code throws.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
        return false;
    }
    check(received, std::string("the ") + m_context->codec->name + " encoder failed");
    return true;
}

void CodecEncoder::describe(AVCodecParameters* parameters) const {
    check(avcodec_parameters_from_context(parameters, m_context.get()),
          "cannot describe the output stream");
}

int CodecEncoder::frameSize() const {
    // Encoders that take any frame length report 0, so audio need not be cut into frame_size
    // pieces for them.
    const bool anySize = (m_context->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) != 0;
    return anySize ? 0 : m_context->frame_size;
}

} // namespace tool
