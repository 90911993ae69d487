#pragma once

#include "codec/av_handles.h"
#include "plan/output_plan.h"

#include <string>
#include <vector>

namespace tool {

// The opened source with the video and audio streams chosen for conversion (either may be
// missing; cover pictures do not count as video).
class InputFile {
public:
    // Throws ToolError with a plain reason for a missing, empty, unreadable or non-media file.
    explicit InputFile(const std::string& path);

    AVFormatContext* context() const { return m_context.get(); }
    AVStream* videoStream() const { return m_video; }
    AVStream* audioStream() const { return m_audio; }
    InputSummary summary() const;
    // The video's picture rate where it is believable, {0, 1} where no source of it is.
    AVRational videoFrameRate() const;
    // Lets the demuxer skip every stream but these: their packets are never read.
    void readOnly(const std::vector<const AVStream*>& streams);
    // Microseconds; 0 when the container does not say.
    int64_t durationMicros() const;
    int64_t startMicros() const;
    // The duration the source itself states (in its header or by its last timestamps), not
    // one guessed from its size and bit rate; 0 when there is none.
    int64_t statedDurationMicros() const;
    // Where the stream says it ends, in microseconds from the start of the input: its own
    // duration where it states one, else the input's; 0 when neither is stated.
    int64_t statedEndMicros(const AVStream* stream) const;
    // The input's size and how far into it the reading is; 0 when not known.
    int64_t sizeBytes() const;
    int64_t bytesRead() const;
    std::string description() const;

private:
    InputContextPtr m_context;
    AVStream* m_video = nullptr;
    AVStream* m_audio = nullptr;
};

} // namespace tool
