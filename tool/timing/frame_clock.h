#pragma once

#include "timing/timestamp_repairs.h"

#include <cstdint>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/rational.h>
}

namespace tool {

// Gives each decoded frame a presentation time in the decoder's time base, counted from the
// start of the input: a stream without timestamps (a raw elementary stream) counts from zero,
// audio that steps back is re-timed from its sample count, and the end of the last frame is
// known so that the filters keep that frame on screen for its whole duration. A picture whose
// time lies far from its neighbours is placed after the picture before it, so that no gap of
// hours is filled with copies.
class FrameClock {
public:
    // frameRate: the stream's nominal rate, for video frames that carry no duration.
    // boundGaps: the source states no duration that would bound the output, so no gap between
    // pictures longer than a timeline jump is kept at all.
    FrameClock(AVRational timeBase, AVRational frameRate, int64_t startOffset, bool boundGaps,
               TimestampRepairs& repairs);

    void stampVideo(AVFrame* frame);
    void stampAudio(AVFrame* frame);
    // Where the frame after the last stamped one is due; AV_NOPTS_VALUE before the first.
    int64_t end() const { return m_next; }

private:
    int64_t startTime(const AVFrame* frame) const;
    // The picture's time judged against the picture before it and its own decoding time.
    int64_t judgedVideoTime(const AVFrame* frame, int64_t pts);

    AVRational m_timeBase;
    int64_t m_frameTicks;
    int64_t m_longestFrameTicks;
    int64_t m_roundingTicks;
    int64_t m_jumpTicks;
    int64_t m_startOffset;
    bool m_boundGaps;
    int64_t m_next = AV_NOPTS_VALUE;
    // Ticks taken out of the timeline where gaps were closed.
    int64_t m_gapShift = 0;
    TimestampRepairs& m_repairs;
};

} // namespace tool
