#pragma once

#include "codec/av_handles.h"
#include "codec/filter_graph.h"
#include "codec/packet_encoder.h"
#include "output/muxer.h"
#include "plan/output_plan.h"
#include "timing/frame_clock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

namespace tool {

// What a filter graph's source was set up for; a frame of another shape needs a new graph.
struct VideoShape {
    int width = 0;
    int height = 0;
    int pixelFormat = -1;
    bool operator==(const VideoShape&) const = default;
};
struct AudioShape {
    int sampleRate = 0;
    int sampleFormat = -1;
    int channels = 0;
    bool operator==(const AudioShape&) const = default;
};
using FrameShape = std::variant<VideoShape, AudioShape>;

// What the input says of its timing, shared by its streams.
struct SourceTiming {
    int64_t startMicros = 0;
    // The source states no duration that would bound the output: gaps are never filled.
    bool boundGaps = false;
};

// Receivers of what a step produces; they may take the frame's or packet's reference.
// end: where the frame after this one is due, in the decoder's time base.
using DecodedOut = std::function<void(AVFrame* frame, int64_t end)>;
using FrameOut = std::function<void(AVFrame*)>;
using PacketOut = std::function<void(AVPacket*)>;

// One input stream on its way to the output: decoder, filters, encoder, muxer stream. Each
// step keeps its own state, so the steps may run on different threads as long as each step
// is called from one thread at a time and gets its input in order.
class StreamPipeline {
public:
    // sourceRate: the input's believable picture rate, {0, 1} when unknown.
    static std::unique_ptr<StreamPipeline> forVideo(AVStream* input, AVRational sourceRate,
                                                    const SourceTiming& timing,
                                                    const VideoPlan& plan, Muxer& muxer,
                                                    TimestampRepairs& repairs);
    static std::unique_ptr<StreamPipeline> forAudio(AVStream* input, const SourceTiming& timing,
                                                    const AudioPlan& plan, Muxer& muxer,
                                                    TimestampRepairs& repairs);
    // A stream copied into the output as it is: its packets skip decoder, filters and encoder.
    static std::unique_ptr<StreamPipeline> forCopy(AVStream* input, const SourceTiming& timing,
                                                   Muxer& muxer, TimestampRepairs& repairs);

    // Damaged packets are skipped and counted; a null packet drains the decoder.
    void decode(const AVPacket* packet, const DecodedOut& out);
    // A null frame drains the filters, ending the last frame where it is due.
    void filter(AVFrame* frame, int64_t end, const FrameOut& out);
    // A null frame drains the encoder.
    void encode(AVFrame* frame, const PacketOut& out);
    bool copiesPackets() const { return !m_decoder; }
    // Passes the packet to out unchanged but for its times, counted from the start of the input.
    void copy(const AVPacket* packet, const PacketOut& out);
    // Writes an encoded packet into this stream of the output file.
    void write(AVPacket* packet);
    bool isAudio() const { return m_type == AVMEDIA_TYPE_AUDIO; }
    // The size of one decoded picture as the stream starts; 0 for audio.
    std::size_t pictureBytes() const { return m_pictureBytes; }
    int damagedPackets() const { return m_damaged; }
    // Read once the steps have ended.
    int64_t packetsDecoded() const { return m_packetsIn; }
    int64_t framesDecoded() const { return m_framesDecoded; }
    // The end of what was decoded, in microseconds from the start of the input; read by the
    // other steps' threads.
    int64_t decodedMicros() const { return m_decodedMicros.load(std::memory_order_relaxed); }
    std::string description() const { return m_description; }

private:
    StreamPipeline(CodecContextPtr decoder, FrameClock clock, Muxer& muxer);
    StreamPipeline(const AVStream* copied, FrameClock clock, Muxer& muxer);

    void buildFilters(AVRational sampleAspect, const AVChannelLayout& layout);
    // The pixel shape of a decoded picture as players show it, and as the plan took it.
    AVRational shownAspect(AVRational decoded) const;
    void receiveDecodedFrames(const DecodedOut& out);
    // moreFollows: a graph ends for another to take over, not the stream.
    void pullFilteredFrames(const FrameOut& out, bool moreFollows = false);
    void receivePackets(const PacketOut& out);

    CodecContextPtr m_decoder;
    // Copies of the decoder's settings for the filter step, which runs beside the decoder.
    AVMediaType m_type;
    AVRational m_decoderTimeBase;
    std::unique_ptr<FilterGraph> m_filters;
    std::string m_chain;
    std::string m_smallPictureChain;
    FrameShape m_shape;
    AVRational m_sourceRate{0, 1};
    // The pixel shape the container states, which outranks the one in the pictures.
    AVRational m_containerAspect{0, 1};
    std::size_t m_pictureBytes = 0;
    int m_sinkFrameSize = 0;
    std::unique_ptr<PacketEncoder> m_encoder;
    Muxer& m_muxer;
    int m_outputIndex = -1;
    AVRational m_encoderTimeBase{0, 1};
    FrameClock m_clock;
    // Where the input starts, in its stream's time base.
    int64_t m_startStamp = 0;
    // Where the frame after the last one filtered is due (the filter step's view of m_clock).
    int64_t m_filteredEnd = AV_NOPTS_VALUE;
    int m_damaged = 0;
    int64_t m_packetsIn = 0;
    int64_t m_framesDecoded = 0;
    // The first picture's time and one output picture's duration, in the decoder's time base.
    int64_t m_firstPicture = AV_NOPTS_VALUE;
    int64_t m_outputFrameTicks = 0;
    // One output picture's duration in the encoder's time base.
    int64_t m_pictureDuration = 0;
    std::atomic<int64_t> m_decodedMicros{0};
    FramePtr m_decoded;
    FramePtr m_filtered;
    PacketPtr m_packet;
    std::string m_description;
};

} // namespace tool
