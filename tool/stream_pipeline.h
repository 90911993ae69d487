/*
 * Declares the per-stream conversion unit. A factory for video or audio builds it against a shared
 * Muxer. The decode method is then fed each of that stream's packets in read order, and finish
 * drains it once the input ends. The pipeline keeps a reference to the Muxer, and its FrameClock
 * keeps one to a TimestampRepairs, so both must outlive the pipeline.
 */
#pragma once

#include "av_handles.h"
#include "filter_graph.h"
#include "frame_clock.h"
#include "muxer.h"
#include "output_plan.h"
#include "packet_encoder.h"

#include <array>
#include <memory>

namespace tool {

// One input stream on its way to the output: decoder, filters, encoder, muxer stream.
class StreamPipeline {
public:
    static std::unique_ptr<StreamPipeline> forVideo(AVStream* input, int64_t startMicros,
                                                    const VideoPlan& plan, Muxer& muxer,
                                                    TimestampRepairs& repairs);
    static std::unique_ptr<StreamPipeline> forAudio(AVStream* input, int64_t startMicros,
                                                    const AudioPlan& plan, Muxer& muxer,
                                                    TimestampRepairs& repairs);

    // Damaged packets are skipped and counted.
    void decode(const AVPacket* packet);
    // Drains decoder, filters and encoder in that order.
    void finish();
    // The number of packets decode skipped; the transcoder adds up both pipelines' counts into one
    // warning after finish.
    int damagedPackets() const { return m_damaged; }
    std::string description() const { return m_description; }

private:
    // Private, so instances come only from forVideo and forAudio, which hand them out as
    // unique_ptr.
    StreamPipeline(CodecContextPtr decoder, FrameClock clock, Muxer& muxer);

    void buildFilters(AVRational sampleAspect, const AVChannelLayout& layout);
    void filterDecodedFrames();
    void encodeFilteredFrames();
    void writePackets();

    CodecContextPtr m_decoder;
    std::unique_ptr<FilterGraph> m_filters;
    std::string m_chain;
    std::array<int, 3> m_shape{};
    AVRational m_sourceRate{0, 1};
    int m_sinkFrameSize = 0;
    std::unique_ptr<PacketEncoder> m_encoder;
    Muxer& m_muxer;
    int m_outputIndex = -1;
    FrameClock m_clock;
    int m_damaged = 0;
    FramePtr m_decoded;
    FramePtr m_filtered;
    PacketPtr m_packet;
    std::string m_description;
};

} // namespace tool
