#include "timing/timeline_mender.h"

#include <algorithm>

namespace tool {
namespace {

// Far beyond any frame's duration and any interleaving of streams in a sound file, and short
// of the still pictures of a variable-rate recording.
constexpr int64_t jumpMicros = 10 * AV_TIME_BASE;

} // namespace

int64_t& TimelineMender::streamEnd(int index) {
    if (static_cast<std::size_t>(index) >= m_streamEnds.size()) {
        m_streamEnds.resize(static_cast<std::size_t>(index) + 1, AV_NOPTS_VALUE);
    }
    return m_streamEnds[static_cast<std::size_t>(index)];
}

void TimelineMender::mend(AVPacket* packet, const AVStream* stream) {
    const int64_t stamp = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    if (stamp == AV_NOPTS_VALUE) {
        return;
    }
    int64_t& ownEnd = streamEnd(packet->stream_index);
    const int64_t read = av_rescale_q(stamp, stream->time_base, AV_TIME_BASE_Q);
    int64_t time = read + m_offset;
    // Forwards: past everything read so far. Backwards: before what this stream already had
    // (streams that interleave loosely never step back within themselves).
    const bool forwards = m_position != AV_NOPTS_VALUE && time > m_position + jumpMicros;
    const bool backwards = ownEnd != AV_NOPTS_VALUE && time < ownEnd - jumpMicros;
    if (forwards || backwards) {
        const int64_t resume = forwards ? m_position : ownEnd;
        m_offset = resume - read;
        time = resume;
        m_repairs.noteJump();
    }
    if (m_offset != 0) {
        const int64_t shift = av_rescale_q(m_offset, AV_TIME_BASE_Q, stream->time_base);
        if (packet->pts != AV_NOPTS_VALUE) {
            packet->pts += shift;
        }
        if (packet->dts != AV_NOPTS_VALUE) {
            packet->dts += shift;
        }
    }
    // A duration as long as a jump comes from the same damage: it does not move the position.
    const int64_t length = av_rescale_q(packet->duration, stream->time_base, AV_TIME_BASE_Q);
    const int64_t end = time + (length > 0 && length < jumpMicros ? length : 0);
    ownEnd = std::max(ownEnd == AV_NOPTS_VALUE ? end : ownEnd, end);
    m_position = std::max(m_position == AV_NOPTS_VALUE ? end : m_position, end);
}

} // namespace tool
