#pragma once

#include "codec/packet_encoder.h"
#include "timing/timestamp_repairs.h"

#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace tool {

// The output file: streams, header, interleaved packets and trailer, written through a
// descriptor the caller opened and keeps; the file is never opened again by name. Closing
// without finish() leaves whatever was written for the caller to remove.
class Muxer {
public:
    // Repairs of timestamps that would step back are counted in repairs.
    Muxer(const AVOutputFormat* format, int descriptor, TimestampRepairs& repairs);
    ~Muxer();
    Muxer(const Muxer&) = delete;
    Muxer& operator=(const Muxer&) = delete;

    // A source that states its duration bounds the output: a packet due beyond
    // max(2 x stated, stated + 60 s) ends the run as broken timing.
    void boundBySource(int64_t statedMicros);
    bool wantsGlobalHeader() const;
    int addStream(const PacketEncoder& encoder);
    // A stream whose packets are the source's own: its parameters and turn on display are kept.
    int addCopiedStream(const AVStream* source);
    // fastStart: MP4 and QuickTime put the index before the media.
    void writeHeader(bool fastStart = false);
    // Takes the packet's data; its timestamps are in the given time base. A decoding time that
    // does not follow on from the stream's last one is moved forward first.
    void write(AVPacket* packet, int streamIndex, AVRational timeBase);
    // Writes the trailer and closes the file, reporting any write error.
    void finish();
    int64_t packetsWritten() const { return m_packets; }

private:
    void keepIncreasing(AVPacket* packet);
    void checkBound(const AVPacket* packet) const;

    AVFormatContext* m_context = nullptr;
    TimestampRepairs& m_repairs;
    std::vector<int64_t> m_lastDts;
    AVIOContext* m_output = nullptr;
    int m_descriptor;
    int64_t m_packets = 0;
    int64_t m_statedMicros = 0;
    int64_t m_limitMicros = 0;
};

} // namespace tool
