#pragma once

#include "packet_encoder.h"

#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace tool {

// The output file: streams, header, interleaved packets and trailer. Closing without
// finish() leaves whatever was written for the caller to remove.
class Muxer {
public:
    Muxer(const AVOutputFormat* format, const std::string& path);
    ~Muxer();
    Muxer(const Muxer&) = delete;
    Muxer& operator=(const Muxer&) = delete;

    bool wantsGlobalHeader() const;
    int addStream(const PacketEncoder& encoder);
    void writeHeader();
    // Takes the packet's data; its timestamps are in the given time base.
    void write(AVPacket* packet, int streamIndex, AVRational timeBase);
    // Writes the trailer and closes the file, reporting any write error.
    void finish();
    int64_t packetsWritten() const { return m_packets; }

private:
    AVFormatContext* m_context = nullptr;
    std::string m_path;
    int64_t m_packets = 0;
};

} // namespace tool
