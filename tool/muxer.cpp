/*
 * Writes an output file that it opens by path, through the library's file protocol alone. Streams
 * are added from encoders, and then the header, the packets and the trailer follow in that order.
 * Each packet is rescaled into its stream's time base. Its decode time is pushed forward wherever
 * it would go back, and each such push is counted in the shared repairs record.
 */
#include "muxer.h"

#include "tool_error.h"

#include <algorithm>

namespace tool {

Muxer::Muxer(const AVOutputFormat* format, const std::string& path, TimestampRepairs& repairs)
    : m_repairs(repairs), m_path(path) {
    check(avformat_alloc_output_context2(&m_context, format, nullptr, nullptr),
          "cannot set up the output");
    AVDictionary* settings = nullptr;
    av_dict_set(&settings, "protocol_whitelist", "file", 0);
    // "file:" keeps a name with a colon from being read as a protocol.
    const int opened =
        avio_open2(&m_context->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE, nullptr, &settings);
    av_dict_free(&settings);
    // The destructor frees only a non-null context, so a half-built one is freed here before
    // throwing.
    if (opened < 0) {
        avformat_free_context(m_context);
        m_context = nullptr;
        throw ToolError("cannot write " + path + ": " + avErrorText(opened));
    }
}

Muxer::~Muxer() {
    if (m_context != nullptr) {
        avio_closep(&m_context->pb);
        avformat_free_context(m_context);
    }
}

bool Muxer::wantsGlobalHeader() const {
    return (m_context->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

int Muxer::addStream(const PacketEncoder& encoder) {
    AVStream* stream = avformat_new_stream(m_context, nullptr);
    if (stream == nullptr) {
        throw ToolError("out of memory");
    }
    encoder.describe(stream->codecpar);
    stream->time_base = encoder.timeBase();
    // Holds one last decode time per stream, at that stream's index; it stays unset until the
    // stream's first timed packet arrives.
    m_lastDts.push_back(AV_NOPTS_VALUE);
    return stream->index;
}

void Muxer::writeHeader() {
    check(avformat_write_header(m_context, nullptr), "cannot start the output file");
}

void Muxer::write(AVPacket* packet, int streamIndex, AVRational timeBase) {
    packet->stream_index = streamIndex;
    av_packet_rescale_ts(packet, timeBase, m_context->streams[streamIndex]->time_base);
    keepIncreasing(packet);
    const int written = av_interleaved_write_frame(m_context, packet);
    if (written == AVERROR_PATCHWELCOME) {
        throw ToolError(std::string("a frame is too large for a ") + m_context->oformat->name +
                        " file");
    }
    check(written, "cannot write the output file");
    ++m_packets;
}

void Muxer::keepIncreasing(AVPacket* packet) {
    int64_t& last = m_lastDts[static_cast<std::size_t>(packet->stream_index)];
    if (packet->dts == AV_NOPTS_VALUE) {
        return;
    }
    // Some containers take two packets at the same time; none takes one that goes back.
    const bool equalAllowed = (m_context->oformat->flags & AVFMT_TS_NONSTRICT) != 0;
    // With a last decode time of 10, a strict container needs at least 11 and a non-strict one 10;
    // a packet at 8 is moved up to that value and its presentation time raised to match.
    const int64_t earliest = last == AV_NOPTS_VALUE ? packet->dts : last + (equalAllowed ? 0 : 1);
    if (packet->dts < earliest) {
        packet->dts = earliest;
        if (packet->pts != AV_NOPTS_VALUE) {
            packet->pts = std::max(packet->pts, earliest);
        }
        m_repairs.noteStepBack();
    }
    last = packet->dts;
}

void Muxer::finish() {
    check(av_write_trailer(m_context), "cannot finish the output file");
    // Closing after the trailer brings out any write error that the buffered layer held back.
    check(avio_closep(&m_context->pb), "cannot close the output file");
}

} // namespace tool
