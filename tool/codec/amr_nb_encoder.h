#pragma once

#include "codec/av_handles.h"
#include "codec/packet_encoder.h"
#include "plan/output_plan.h"

#include <deque>
#include <memory>

namespace tool {

// AMR-NB through libopencore-amrnb: 8 kHz mono s16 in frames of 160 samples, each frame one
// packet in the storage format (table-of-contents byte first) that 3GP/3G2 files carry.
class AmrNbEncoder : public PacketEncoder {
public:
    static constexpr int samplesPerFrame = 160;

    explicit AmrNbEncoder(const AudioPlan& plan);

    void sendFrame(AVFrame* frame) override;
    bool receivePacket(AVPacket* packet) override;
    AVRational timeBase() const override { return AVRational{1, 8000}; }
    void describe(AVCodecParameters* parameters) const override;

private:
    struct StateDeleter {
        void operator()(void* state) const;
    };
    std::unique_ptr<void, StateDeleter> m_state;
    int m_mode;
    int64_t m_bitRate;
    uint32_t m_tag;
    std::deque<PacketPtr> m_ready;
};

} // namespace tool
