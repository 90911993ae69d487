#pragma once

#include "codec/av_handles.h"
#include "codec/packet_encoder.h"
#include "plan/output_plan.h"

namespace tool {

// One of FFmpeg's encoders, opened from a plan.
class CodecEncoder : public PacketEncoder {
public:
    // The filter graph's output decides the time base and picture shape of video.
    static CodecEncoder forVideo(const VideoPlan& plan, AVRational timeBase,
                                 AVRational sampleAspect, bool globalHeader);
    static CodecEncoder forAudio(const AudioPlan& plan, bool globalHeader);

    void sendFrame(AVFrame* frame) override;
    bool receivePacket(AVPacket* packet) override;
    AVRational timeBase() const override { return m_context->time_base; }
    void describe(AVCodecParameters* parameters) const override;
    // Samples per frame the encoder insists on; 0 when any count is fine.
    int frameSize() const;

private:
    explicit CodecEncoder(CodecContextPtr context) : m_context(std::move(context)) {}
    CodecContextPtr m_context;
};

} // namespace tool
