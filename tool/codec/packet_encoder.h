#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace tool {

// An encoder as the pipeline sees it: frames in, packets out, in the encoder's time base.
class PacketEncoder {
public:
    virtual ~PacketEncoder() = default;
    // A null frame starts the drain at the end of the stream.
    virtual void sendFrame(AVFrame* frame) = 0;
    // False when no packet is ready (more input needed, or fully drained).
    virtual bool receivePacket(AVPacket* packet) = 0;
    virtual AVRational timeBase() const = 0;
    virtual void describe(AVCodecParameters* parameters) const = 0;
};

} // namespace tool
