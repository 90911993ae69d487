#pragma once

#include "timing/timestamp_repairs.h"

#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

namespace tool {

// Joins up an input's timeline where its timestamps jump far forwards or backwards (damaged
// transport streams, broken headers, recordings cut together). From the packet that jumps on,
// every stream is moved by the same amount, so that packet follows on from what came before
// instead of the gap being filled with copies of the last picture.
class TimelineMender {
public:
    explicit TimelineMender(TimestampRepairs& repairs) : m_repairs(repairs) {}

    // Rewrites the packet's timestamps (in its stream's time base) where the timeline jumped.
    void mend(AVPacket* packet, const AVStream* stream);

private:
    int64_t& streamEnd(int index);

    // Microseconds added to every timestamp read.
    int64_t m_offset = 0;
    // The furthest end of a packet so far, and each stream's own, in mended microseconds.
    int64_t m_position = AV_NOPTS_VALUE;
    std::vector<int64_t> m_streamEnds;
    TimestampRepairs& m_repairs;
};

} // namespace tool
