#pragma once

#include "timestamp_repairs.h"

#include <cstdint>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/rational.h>
}

namespace tool {

// Gives each decoded frame a presentation time in the decoder's time base, counted from the
// start of the input: a stream without timestamps (a raw elementary stream) counts from zero,
// audio that steps back is re-timed from its sample count, and the end of the last frame is
// known so that the filters keep that frame on screen for its whole duration.
class FrameClock {
public:
    // frameRate: the stream's nominal rate, for video frames that carry no duration.
    FrameClock(AVRational timeBase, AVRational frameRate, int64_t startOffset,
               TimestampRepairs& repairs);

    void stampVideo(AVFrame* frame);
    void stampAudio(AVFrame* frame);
    // Where the frame after the last stamped one is due; AV_NOPTS_VALUE before the first.
    int64_t end() const { return m_next; }

private:
    int64_t startTime(const AVFrame* frame) const;

    AVRational m_timeBase;
    int64_t m_frameTicks;
    int64_t m_longestFrameTicks;
    int64_t m_roundingTicks;
    int64_t m_startOffset;
    int64_t m_next = AV_NOPTS_VALUE;
    TimestampRepairs& m_repairs;
};

} // namespace tool
