/*
 * Encodes 8 kHz mono 16-bit sound to AMR-NB. sendFrame encodes each frame at once in the plan's
 * mode and queues one key packet, and receivePacket hands the queued packets out in order. The
 * encoder state lives from the constructor until StateDeleter releases it, and describe supplies
 * the stream parameters for the output.
 */
#include "codec/amr_nb_encoder.h"

#include "report/tool_error.h"

#include <array>
#include <cstring>

extern "C" {
#include <libavutil/channel_layout.h>
#include <opencore-amrnb/interf_enc.h>
}

namespace tool {
namespace {

// The largest storage-format frame (12.2 kbit/s) is 32 bytes.
constexpr int maxFrameBytes = 32;

} // namespace

void AmrNbEncoder::StateDeleter::operator()(void* state) const {
    Encoder_Interface_exit(state);
}

AmrNbEncoder::AmrNbEncoder(const AudioPlan& plan)
    : m_state(Encoder_Interface_init(0)), m_mode(plan.amrMode), m_bitRate(plan.bitRate),
      m_tag(plan.tag) {
    if (!m_state) {
        throw ToolError("cannot start the AMR-NB encoder");
    }
}

void AmrNbEncoder::sendFrame(AVFrame* frame) {
    // No samples are held back between calls, so a flush has nothing left to add.
    if (frame == nullptr) {
        return;
    }
    // The last frame of a stream may be short: the rest is silence.
    std::array<short, samplesPerFrame> speech{};
    // A 100-sample frame is encoded as those 100 samples followed by 60 zeros; samples past 160
    // are dropped.
    const int samples = std::min(frame->nb_samples, samplesPerFrame);
    std::memcpy(speech.data(), frame->data[0], static_cast<std::size_t>(samples) * sizeof(short));

    PacketPtr packet = makePacket();
    // Room for the largest frame is allocated first, then the packet is shrunk to the size the
    // encoder reports.
    check(av_new_packet(packet.get(), maxFrameBytes), "out of memory");
    const int bytes = Encoder_Interface_Encode(m_state.get(), static_cast<Mode>(m_mode),
                                               speech.data(), packet->data, 0);
    if (bytes <= 0 || bytes > maxFrameBytes) {
        throw ToolError("the AMR-NB encoder failed");
    }
    av_shrink_packet(packet.get(), bytes);
    // In the 1/8000 time base pts counts samples, so each packet lasts 160 samples, or 20 ms.
    packet->pts = frame->pts;
    packet->dts = frame->pts;
    packet->duration = samplesPerFrame;
    packet->flags |= AV_PKT_FLAG_KEY;
    m_ready.push_back(std::move(packet));
}

bool AmrNbEncoder::receivePacket(AVPacket* packet) {
    if (m_ready.empty()) {
        return false;
    }
    av_packet_move_ref(packet, m_ready.front().get());
    m_ready.pop_front();
    return true;
}

void AmrNbEncoder::describe(AVCodecParameters* parameters) const {
    parameters->codec_type = AVMEDIA_TYPE_AUDIO;
    parameters->codec_id = AV_CODEC_ID_AMR_NB;
    parameters->codec_tag = m_tag;
    parameters->sample_rate = 8000;
    parameters->format = AV_SAMPLE_FMT_S16;
    parameters->frame_size = samplesPerFrame;
    parameters->bit_rate = m_bitRate;
    av_channel_layout_default(&parameters->ch_layout, 1);
}

} // namespace tool
