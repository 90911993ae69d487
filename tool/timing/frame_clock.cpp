#include "timing/frame_clock.h"

#include <algorithm>

extern "C" {
#include <libavutil/mathematics.h>
}

namespace tool {
namespace {

// What raw streams are assumed to run at when they do not say.
constexpr AVRational fallbackRate{25, 1};
constexpr int64_t longestFrameSeconds = 10;
// The timeline mender's threshold, applied to the times pictures get after decoding.
constexpr int64_t jumpSeconds = 10;

} // namespace

FrameClock::FrameClock(AVRational timeBase, AVRational frameRate, int64_t startOffset,
                       bool boundGaps, TimestampRepairs& repairs)
    : m_timeBase(timeBase), m_startOffset(startOffset), m_boundGaps(boundGaps), m_repairs(repairs) {
    const bool plausible = frameRate.num > 0 && frameRate.den > 0 && av_q2d(frameRate) >= 1 &&
                           av_q2d(frameRate) <= 240;
    const AVRational rate = plausible ? frameRate : fallbackRate;
    m_longestFrameTicks = av_rescale_q(longestFrameSeconds, AVRational{1, 1}, timeBase);
    m_jumpTicks = av_rescale_q(jumpSeconds, AVRational{1, 1}, timeBase);
    // A time base coarser than any picture's duration (a damaged header) cannot hold one:
    // such pictures get none rather than hours.
    m_frameTicks = std::max<int64_t>(1, av_rescale_q(1, av_inv_q(rate), timeBase));
    if (m_frameTicks > m_longestFrameTicks) {
        m_frameTicks = 0;
    }
    // Containers round each packet's time to their time base, and so does the sample count:
    // a difference this small is no step back.
    m_roundingTicks = std::max<int64_t>(2, av_rescale_q(1, AVRational{1, 1000}, timeBase));
}

int64_t FrameClock::startTime(const AVFrame* frame) const {
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE) {
        return frame->best_effort_timestamp - m_startOffset;
    }
    return m_next != AV_NOPTS_VALUE ? m_next : 0;
}

int64_t FrameClock::judgedVideoTime(const AVFrame* frame, int64_t pts) {
    // Pictures after a closed gap keep their spacing, moved by the gap's length.
    const int64_t shift = frame->best_effort_timestamp != AV_NOPTS_VALUE ? m_gapShift : 0;
    pts -= shift;
    const int64_t decoded = frame->pkt_dts != AV_NOPTS_VALUE
                                ? frame->pkt_dts - m_startOffset - m_gapShift
                                : AV_NOPTS_VALUE;
    const auto far = [this](int64_t time, int64_t reference) {
        return reference != AV_NOPTS_VALUE &&
               (time > reference + m_jumpTicks || time < reference - m_jumpTicks);
    };
    // A damaged packet's presentation time, hours from its decoding time and from the
    // picture before: the mender, which follows decoding times, cannot see it. The pictures
    // after it are on time again.
    if (far(pts, decoded) && (m_next == AV_NOPTS_VALUE || far(pts, m_next))) {
        m_repairs.noteJump();
        return m_next != AV_NOPTS_VALUE ? m_next : decoded;
    }
    if (m_boundGaps && m_next != AV_NOPTS_VALUE && pts > m_next + m_jumpTicks) {
        m_repairs.noteJump();
        m_gapShift += pts - m_next;
        return m_next;
    }
    return pts;
}

void FrameClock::stampVideo(AVFrame* frame) {
    frame->pts = judgedVideoTime(frame, startTime(frame));
    // No picture is shown for more than a few seconds in a film; a longer one comes from a
    // damaged header and would be repeated for all that time.
    // Nor is one far shorter than the picture rate says: a header that counts in milliseconds
    // gives each picture one, and the last picture would vanish.
    const bool believable = frame->pkt_duration > 0 && frame->pkt_duration <= m_longestFrameTicks &&
                            frame->pkt_duration * 2 >= m_frameTicks;
    const int64_t length = believable ? frame->pkt_duration : m_frameTicks;
    // A late frame (the frame-rate filter drops it) must not pull the end back.
    m_next = std::max(m_next == AV_NOPTS_VALUE ? frame->pts + length : m_next, frame->pts + length);
}

void FrameClock::stampAudio(AVFrame* frame) {
    int64_t pts = startTime(frame);
    if (m_next != AV_NOPTS_VALUE && m_next - pts > m_roundingTicks) {
        // Overlapping audio would make the encoder's packets step back.
        pts = m_next;
        m_repairs.noteStepBack();
    }
    frame->pts = pts;
    const int64_t length =
        av_rescale_q(frame->nb_samples, AVRational{1, frame->sample_rate}, m_timeBase);
    m_next = pts + std::max<int64_t>(length, 1);
}

} // namespace tool
