#include "pipeline/stream_pipeline.h"

#include "codec/amr_nb_encoder.h"
#include "codec/codec_encoder.h"
#include "input/input_limits.h"
#include "report/tool_error.h"

#include <algorithm>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
}

namespace tool {
namespace {

// 0 lets the decoder pick its number of threads.
CodecContextPtr openDecoder(AVStream* stream, int threads) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) {
        throw ToolError("no decoder for " +
                            std::string(avcodec_get_name(stream->codecpar->codec_id)),
                        FailureKind::NoUsableStream);
    }
    CodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context) {
        throw ToolError("out of memory");
    }
    check(avcodec_parameters_to_context(context.get(), stream->codecpar), "cannot set up decoding");
    context->pkt_timebase = stream->time_base;
    // A picture that grows midway beyond what the tool takes is refused as damage.
    context->max_pixels = largestPicturePixels;
    context->thread_count = threads;
    context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    check(avcodec_open2(context.get(), codec, nullptr),
          std::string("cannot start the ") + codec->name + " decoder");
    return context;
}

// Frame threads pay off only where decoding is clearly the heavy step: where the encoder gets
// under a quarter of the pixels per second that the decoder makes. Otherwise the decoder's own
// stage keeps up on one thread, and more threads only take turns on the cores with the encoder.
int videoDecoderThreads(const AVCodecParameters* source, AVRational sourceRate,
                        const VideoPlan& plan) {
    const double sourceArea = static_cast<double>(source->width) * source->height;
    const double outputArea = static_cast<double>(plan.width) * plan.height;
    const bool ratesKnown = sourceRate.num > 0 && sourceRate.den > 0 && plan.frameRate.num > 0 &&
                            plan.frameRate.den > 0;
    const double rateShare = ratesKnown ? av_q2d(plan.frameRate) / av_q2d(sourceRate) : 1.0;
    return outputArea * rateShare * 4 < sourceArea ? 0 : 1;
}

std::string rationalText(AVRational value) {
    return std::to_string(value.num) + "/" + std::to_string(value.den);
}

std::string videoSourceArguments(const VideoShape& shape, AVRational sampleAspect,
                                 AVRational timeBase, AVRational frameRate) {
    if (sampleAspect.num <= 0 || sampleAspect.den <= 0) {
        sampleAspect = AVRational{1, 1};
    }
    std::string arguments =
        "video_size=" + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
        ":pix_fmt=" + std::to_string(shape.pixelFormat) + ":time_base=" + rationalText(timeBase) +
        ":pixel_aspect=" + rationalText(sampleAspect);
    if (frameRate.num > 0 && frameRate.den > 0) {
        arguments += ":frame_rate=" + rationalText(frameRate);
    }
    return arguments;
}

// The filters that show a picture stored on its side or upside down the right way up.
std::vector<std::string> uprightFilters(int rotation) {
    switch (rotation) {
    case 90:
        return {"transpose=clock"};
    case 180:
        return {"hflip", "vflip"};
    case 270:
        return {"transpose=cclock"};
    default:
        return {};
    }
}

// The deinterlacer needs three rows and columns: smaller pictures are taken as they are.
constexpr int smallestDeinterlaced = 3;

std::string videoChain(const VideoPlan& plan, AVRational sourceRate, bool deinterlace) {
    std::vector<std::string> filters;
    if (deinterlace) {
        // Progressive frames pass through untouched. Fields are rows of the stored picture,
        // so this comes before any turn.
        filters.push_back("yadif=mode=send_frame:parity=auto:deint=interlaced");
    }
    const std::vector<std::string> upright = uprightFilters(plan.rotation);
    filters.insert(filters.end(), upright.begin(), upright.end());
    // start_time=0 repeats the first picture from the start of the input.
    const std::string fps =
        "fps=" + rationalText(plan.frameRate) + (plan.fillLateStart ? ":start_time=0" : "");
    // Dropping frames before scaling saves work; duplicating after scaling does too.
    const bool fewerFrames = sourceRate.num > 0 && av_cmp_q(plan.frameRate, sourceRate) < 0;
    if (fewerFrames) {
        filters.push_back(fps);
    }
    // Always present (it passes frames through when nothing changes) so that a stream whose
    // picture size changes midway still reaches the encoder at the size it was opened with.
    if (plan.picture) {
        const PictureArea& area = *plan.picture;
        filters.push_back("scale=" + std::to_string(area.width) + ":" +
                          std::to_string(area.height) + ":flags=bicubic");
        filters.push_back("pad=" + std::to_string(plan.width) + ":" + std::to_string(plan.height) +
                          ":" + std::to_string(area.x) + ":" + std::to_string(area.y) +
                          ":color=black");
    } else {
        filters.push_back("scale=" + std::to_string(plan.width) + ":" +
                          std::to_string(plan.height) + ":flags=bicubic");
    }
    if (plan.sampleAspect) {
        filters.push_back("setsar=" + rationalText(*plan.sampleAspect));
    }
    if (!fewerFrames) {
        filters.push_back(fps);
    }
    filters.push_back(std::string("format=") + av_get_pix_fmt_name(plan.pixelFormat));
    std::string chain;
    for (const std::string& filter : filters) {
        if (!chain.empty()) {
            chain += ',';
        }
        chain += filter;
    }
    return chain;
}

std::string layoutText(const AVChannelLayout& layout) {
    char text[128] = {};
    av_channel_layout_describe(&layout, text, sizeof text);
    return text;
}

std::string audioSourceArguments(const AudioShape& shape, const AVChannelLayout& decoded,
                                 AVRational timeBase) {
    AVChannelLayout layout{};
    if (decoded.order == AV_CHANNEL_ORDER_UNSPEC || decoded.nb_channels != shape.channels) {
        av_channel_layout_default(&layout, shape.channels);
    } else {
        av_channel_layout_copy(&layout, &decoded);
    }
    const std::string arguments =
        "time_base=" + rationalText(timeBase) + ":sample_rate=" + std::to_string(shape.sampleRate) +
        ":sample_fmt=" + av_get_sample_fmt_name(static_cast<AVSampleFormat>(shape.sampleFormat)) +
        ":channel_layout=" + layoutText(layout);
    av_channel_layout_uninit(&layout);
    return arguments;
}

FrameShape shapeOf(const AVFrame* frame, AVMediaType type) {
    if (type == AVMEDIA_TYPE_VIDEO) {
        return VideoShape{frame->width, frame->height, frame->format};
    }
    return AudioShape{frame->sample_rate, frame->format, frame->ch_layout.nb_channels};
}

std::string audioChain(const AudioPlan& plan) {
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, plan.channels);
    const int sampleRate = plan.sampleRate;
    const AVSampleFormat format = plan.sampleFormat;
    // first_pts=0 puts silence before sound that starts after the start of the input.
    return "aresample=" + std::to_string(sampleRate) + (plan.fillLateStart ? ":first_pts=0" : "") +
           ",aformat=sample_fmts=" + av_get_sample_fmt_name(format) +
           ":sample_rates=" + std::to_string(sampleRate) + ":channel_layouts=" + layoutText(layout);
}

// Lengthens a frame of sound to so many samples with silence after it.
void padWithSilence(AVFrame* frame, int samples) {
    FramePtr padded = makeFrame();
    padded->format = frame->format;
    padded->sample_rate = frame->sample_rate;
    padded->nb_samples = samples;
    check(av_channel_layout_copy(&padded->ch_layout, &frame->ch_layout), "out of memory");
    check(av_frame_get_buffer(padded.get(), 0), "out of memory");
    check(av_frame_copy_props(padded.get(), frame), "out of memory");
    const int channels = frame->ch_layout.nb_channels;
    const auto format = static_cast<AVSampleFormat>(frame->format);
    av_samples_copy(padded->extended_data, frame->extended_data, 0, 0, frame->nb_samples, channels,
                    format);
    av_samples_set_silence(padded->extended_data, frame->nb_samples, samples - frame->nb_samples,
                           channels, format);
    av_frame_unref(frame);
    av_frame_move_ref(frame, padded.get());
}

std::string decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

} // namespace

StreamPipeline::StreamPipeline(CodecContextPtr decoder, FrameClock clock, Muxer& muxer)
    : m_decoder(std::move(decoder)), m_type(m_decoder->codec_type),
      m_decoderTimeBase(m_decoder->pkt_timebase), m_muxer(muxer), m_clock(clock),
      m_decoded(makeFrame()), m_filtered(makeFrame()), m_packet(makePacket()) {}

StreamPipeline::StreamPipeline(const AVStream* copied, FrameClock clock, Muxer& muxer)
    : m_type(copied->codecpar->codec_type), m_decoderTimeBase(copied->time_base), m_muxer(muxer),
      m_clock(clock), m_packet(makePacket()) {}

std::unique_ptr<StreamPipeline> StreamPipeline::forCopy(AVStream* input, const SourceTiming& timing,
                                                        Muxer& muxer, TimestampRepairs& repairs) {
    const int64_t start = av_rescale_q(timing.startMicros, AV_TIME_BASE_Q, input->time_base);
    std::unique_ptr<StreamPipeline> pipeline(new StreamPipeline(
        input, FrameClock(input->time_base, AVRational{0, 1}, start, timing.boundGaps, repairs),
        muxer));
    pipeline->m_startStamp = start;
    pipeline->m_outputIndex = muxer.addCopiedStream(input);
    pipeline->m_encoderTimeBase = input->time_base;
    pipeline->m_description = std::string(av_get_media_type_string(pipeline->m_type)) + " " +
                              avcodec_get_name(input->codecpar->codec_id) + " copied";
    return pipeline;
}

void StreamPipeline::copy(const AVPacket* packet, const PacketOut& out) {
    check(av_packet_ref(m_packet.get(), packet), "cannot copy a packet");
    AVPacket* copied = m_packet.get();
    if (copied->pts != AV_NOPTS_VALUE) {
        copied->pts -= m_startStamp;
    }
    if (copied->dts != AV_NOPTS_VALUE) {
        copied->dts -= m_startStamp;
    }
    const int64_t time = copied->dts != AV_NOPTS_VALUE ? copied->dts : copied->pts;
    if (time != AV_NOPTS_VALUE) {
        m_decodedMicros.store(
            av_rescale_q(time + copied->duration, m_decoderTimeBase, AV_TIME_BASE_Q),
            std::memory_order_relaxed);
    }
    out(copied);
    av_packet_unref(copied);
}

std::unique_ptr<StreamPipeline> StreamPipeline::forVideo(AVStream* input, AVRational sourceRate,
                                                         const SourceTiming& timing,
                                                         const VideoPlan& plan, Muxer& muxer,
                                                         TimestampRepairs& repairs) {
    FrameClock clock(input->time_base, sourceRate,
                     av_rescale_q(timing.startMicros, AV_TIME_BASE_Q, input->time_base),
                     timing.boundGaps, repairs);
    std::unique_ptr<StreamPipeline> pipeline(new StreamPipeline(
        openDecoder(input, videoDecoderThreads(input->codecpar, sourceRate, plan)), clock, muxer));
    const AVCodecContext* decoder = pipeline->m_decoder.get();
    pipeline->m_sourceRate = sourceRate;
    pipeline->m_containerAspect = input->sample_aspect_ratio;
    pipeline->m_chain = videoChain(plan, sourceRate, plan.deinterlace);
    pipeline->m_smallPictureChain = videoChain(plan, sourceRate, false);
    const int64_t outputFrameTicks =
        av_rescale_q_rnd(1, av_inv_q(plan.frameRate), input->time_base, AV_ROUND_UP);
    // A damaged header's time base may be coarser than any picture: one of its ticks could be
    // hours, and the first picture then keeps no more than it has.
    pipeline->m_outputFrameTicks =
        av_q2d(input->time_base) * outputFrameTicks <= 1.0 ? outputFrameTicks : 0;
    pipeline->m_shape = VideoShape{decoder->width, decoder->height, decoder->pix_fmt};
    pipeline->m_pictureBytes = static_cast<std::size_t>(std::max(
        0, av_image_get_buffer_size(decoder->pix_fmt, decoder->width, decoder->height, 1)));
    pipeline->buildFilters(pipeline->shownAspect(decoder->sample_aspect_ratio), decoder->ch_layout);
    AVFilterContext* sink = pipeline->m_filters->sink();
    auto encoder = std::make_unique<CodecEncoder>(CodecEncoder::forVideo(
        plan, av_buffersink_get_time_base(sink), av_buffersink_get_sample_aspect_ratio(sink),
        muxer.wantsGlobalHeader()));
    pipeline->m_encoder = std::move(encoder);
    pipeline->m_outputIndex = muxer.addStream(*pipeline->m_encoder);
    pipeline->m_encoderTimeBase = pipeline->m_encoder->timeBase();
    pipeline->m_pictureDuration = std::max<int64_t>(
        1, av_rescale_q(1, av_inv_q(plan.frameRate), pipeline->m_encoderTimeBase));
    pipeline->m_description = std::string("video ") + plan.encoder->name + " " +
                              std::to_string(plan.width) + "x" + std::to_string(plan.height) + " " +
                              decimal(av_q2d(plan.frameRate)) + " fps";
    return pipeline;
}

std::unique_ptr<StreamPipeline> StreamPipeline::forAudio(AVStream* input,
                                                         const SourceTiming& timing,
                                                         const AudioPlan& plan, Muxer& muxer,
                                                         TimestampRepairs& repairs) {
    FrameClock clock(input->time_base, AVRational{0, 1},
                     av_rescale_q(timing.startMicros, AV_TIME_BASE_Q, input->time_base),
                     timing.boundGaps, repairs);
    std::unique_ptr<StreamPipeline> pipeline(
        new StreamPipeline(openDecoder(input, 0), clock, muxer));
    const AVCodecContext* decoder = pipeline->m_decoder.get();
    pipeline->m_chain = audioChain(plan);
    pipeline->m_shape =
        AudioShape{decoder->sample_rate, decoder->sample_fmt, decoder->ch_layout.nb_channels};
    int frameSize = AmrNbEncoder::samplesPerFrame;
    if (plan.encoder != nullptr) {
        auto encoder =
            std::make_unique<CodecEncoder>(CodecEncoder::forAudio(plan, muxer.wantsGlobalHeader()));
        frameSize = encoder->frameSize();
        pipeline->m_encoder = std::move(encoder);
    } else {
        pipeline->m_encoder = std::make_unique<AmrNbEncoder>(plan);
    }
    pipeline->m_sinkFrameSize = frameSize;
    pipeline->buildFilters(AVRational{1, 1}, decoder->ch_layout);
    pipeline->m_outputIndex = muxer.addStream(*pipeline->m_encoder);
    pipeline->m_encoderTimeBase = pipeline->m_encoder->timeBase();
    std::string description = "audio ";
    description += plan.encoder != nullptr ? plan.encoder->name : "amr_nb";
    description +=
        " " + std::to_string(plan.sampleRate) + " Hz " + std::to_string(plan.channels) + " ch";
    if (plan.bitRate > 0) {
        description += " " + decimal(static_cast<double>(plan.bitRate) / 1000.0) + " kbit/s";
    }
    pipeline->m_description = description;
    return pipeline;
}

AVRational StreamPipeline::shownAspect(AVRational decoded) const {
    // An H.263 picture of a standard size says 12:11 while its 3GP file says square.
    return m_containerAspect.num > 0 && m_containerAspect.den > 0 ? m_containerAspect : decoded;
}

void StreamPipeline::buildFilters(AVRational sampleAspect, const AVChannelLayout& layout) {
    if (m_type == AVMEDIA_TYPE_VIDEO) {
        const VideoShape& shape = std::get<VideoShape>(m_shape);
        const bool small =
            shape.width < smallestDeinterlaced || shape.height < smallestDeinterlaced;
        m_filters = std::make_unique<FilterGraph>(
            "buffer", videoSourceArguments(shape, sampleAspect, m_decoderTimeBase, m_sourceRate),
            small ? m_smallPictureChain : m_chain);
        return;
    }
    m_filters = std::make_unique<FilterGraph>(
        "abuffer", audioSourceArguments(std::get<AudioShape>(m_shape), layout, m_decoderTimeBase),
        m_chain);
    if (m_sinkFrameSize > 0) {
        // Regroup the samples into the frames the encoder takes.
        av_buffersink_set_frame_size(m_filters->sink(), static_cast<unsigned>(m_sinkFrameSize));
    }
}

void StreamPipeline::decode(const AVPacket* packet, const DecodedOut& out) {
    m_packetsIn += packet != nullptr ? 1 : 0;
    // "Try again": the decoder holds output that must be taken before it takes more. One
    // that still refuses after that many rounds drops the packet as damaged.
    constexpr int rounds = 8;
    int sent = avcodec_send_packet(m_decoder.get(), packet);
    for (int round = 0; sent == AVERROR(EAGAIN) && round < rounds; ++round) {
        receiveDecodedFrames(out);
        sent = avcodec_send_packet(m_decoder.get(), packet);
    }
    // The drain request's own answer does not matter: what the decoder still holds does.
    if (packet != nullptr && sent < 0 && sent != AVERROR_EOF) {
        ++m_damaged;
        return;
    }
    receiveDecodedFrames(out);
}

void StreamPipeline::receiveDecodedFrames(const DecodedOut& out) {
    // A damaged picture fails alone; the ones after it still come out. A decoder that only
    // fails, over and over, is given up on for this packet.
    constexpr int errorsInARow = 64;
    for (int errors = 0; errors < errorsInARow;) {
        const int result = avcodec_receive_frame(m_decoder.get(), m_decoded.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
            break;
        }
        if (result < 0) {
            ++m_damaged;
            ++errors;
            continue;
        }
        errors = 0;
        AVFrame* frame = m_decoded.get();
        ++m_framesDecoded;
        if (m_type == AVMEDIA_TYPE_AUDIO) {
            m_clock.stampAudio(frame);
        } else {
            m_clock.stampVideo(frame);
        }
        frame->pict_type = AV_PICTURE_TYPE_NONE;
        m_decodedMicros.store(av_rescale_q(m_clock.end(), m_decoderTimeBase, AV_TIME_BASE_Q),
                              std::memory_order_relaxed);
        out(frame, m_clock.end());
        av_frame_unref(frame);
    }
}

void StreamPipeline::filter(AVFrame* frame, int64_t end, const FrameOut& out) {
    if (frame == nullptr) {
        int64_t closeAt = m_filteredEnd;
        if (m_firstPicture != AV_NOPTS_VALUE && closeAt != AV_NOPTS_VALUE) {
            // A rate change keeps the pictures that cover an output frame's time: a single
            // short picture covers none at a low rate, yet it is all the source shows.
            closeAt = std::max(closeAt, m_firstPicture + m_outputFrameTicks);
        }
        m_filters->close(closeAt);
        pullFilteredFrames(out);
        return;
    }
    if (m_type == AVMEDIA_TYPE_VIDEO && m_firstPicture == AV_NOPTS_VALUE) {
        m_firstPicture = frame->pts;
    }
    const FrameShape shape = shapeOf(frame, m_type);
    if (shape != m_shape) {
        // Filters such as yadif cannot follow a change of picture size or sample format:
        // finish the old graph and start a new one for the new shape.
        if (const auto* video = std::get_if<VideoShape>(&shape)) {
            checkPictureLimits(video->width, video->height);
        } else {
            const auto& audio = std::get<AudioShape>(shape);
            checkSoundLimits(audio.sampleRate, audio.channels);
        }
        m_filters->close(m_filteredEnd);
        pullFilteredFrames(out, true);
        m_shape = shape;
        buildFilters(shownAspect(frame->sample_aspect_ratio), frame->ch_layout);
    }
    m_filteredEnd = end;
    m_filters->push(frame);
    pullFilteredFrames(out);
}

void StreamPipeline::pullFilteredFrames(const FrameOut& out, bool moreFollows) {
    while (m_filters->pull(m_filtered.get())) {
        // Encoders of fixed-size frames take a short one only as the last of the stream.
        if (moreFollows && m_sinkFrameSize > 0 && m_filtered->nb_samples < m_sinkFrameSize) {
            padWithSilence(m_filtered.get(), m_sinkFrameSize);
        }
        m_filtered->pict_type = AV_PICTURE_TYPE_NONE;
        out(m_filtered.get());
        av_frame_unref(m_filtered.get());
    }
}

void StreamPipeline::encode(AVFrame* frame, const PacketOut& out) {
    m_encoder->sendFrame(frame);
    receivePackets(out);
}

void StreamPipeline::receivePackets(const PacketOut& out) {
    while (m_encoder->receivePacket(m_packet.get())) {
        out(m_packet.get());
        av_packet_unref(m_packet.get());
    }
}

void StreamPipeline::write(AVPacket* packet) {
    // Containers such as MOV end a picture where the next one starts: the last one, which
    // has none after it, would last no time and never be shown.
    if (m_type == AVMEDIA_TYPE_VIDEO && packet->duration <= 0) {
        packet->duration = m_pictureDuration;
    }
    m_muxer.write(packet, m_outputIndex, m_encoderTimeBase);
}

} // namespace tool
