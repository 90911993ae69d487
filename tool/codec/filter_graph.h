#pragma once

#include "codec/av_handles.h"

#include <string>

namespace tool {

// A linear filter graph: one buffer source, a chain in FFmpeg's filter syntax, one sink.
class FilterGraph {
public:
    // source: "buffer" or "abuffer"; sourceArguments describe the decoded frames.
    FilterGraph(const char* source, const std::string& sourceArguments, const std::string& chain);

    void push(AVFrame* frame);
    // Ends the stream at endPts (in the source's time base), so that the last frame lasts until
    // then; without a known end the last frame counts as having no duration.
    void close(int64_t endPts);
    // False when no frame is ready.
    bool pull(AVFrame* frame);
    AVFilterContext* sink() const { return m_sink; }

private:
    FilterGraphPtr m_graph;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_sink = nullptr;
};

} // namespace tool
