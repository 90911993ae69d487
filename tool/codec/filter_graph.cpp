/*
 * Builds a linear FFmpeg filter graph from a named source filter, a chain in filter syntax and a
 * matching sink, then moves frames through it: push feeds decoded frames, close ends the input,
 * and pull drains filtered frames until none is ready.
 */
#include "codec/filter_graph.h"

#include "report/tool_error.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace tool {
namespace {

struct FilterInOutDeleter {
    void operator()(AVFilterInOut* inOut) const { avfilter_inout_free(&inOut); }
};
using FilterInOutPtr = std::unique_ptr<AVFilterInOut, FilterInOutDeleter>;

} // namespace

FilterGraph::FilterGraph(const char* source, const std::string& sourceArguments,
                         const std::string& chain)
    : m_graph(avfilter_graph_alloc()) {
    if (!m_graph) {
        throw ToolError("out of memory");
    }
    // Only the name "buffer" selects the video sink; any other source name gets the audio sink.
    const bool video = std::string(source) == "buffer";
    check(avfilter_graph_create_filter(&m_source, avfilter_get_by_name(source), "in",
                                       sourceArguments.c_str(), nullptr, m_graph.get()),
          "cannot set up the filters");
    check(avfilter_graph_create_filter(&m_sink,
                                       avfilter_get_by_name(video ? "buffersink" : "abuffersink"),
                                       "out", nullptr, nullptr, m_graph.get()),
          "cannot set up the filters");

    FilterInOutPtr outputs(avfilter_inout_alloc());
    FilterInOutPtr inputs(avfilter_inout_alloc());
    if (!outputs || !inputs) {
        throw ToolError("out of memory");
    }
    // The chain's unlabelled ends are bound here: its input attaches to the source as "in", its
    // output to the sink as "out".
    outputs->name = av_strdup("in");
    outputs->filter_ctx = m_source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_sink;
    // The parser takes these lists and may consume or replace them; whatever it leaves is freed
    // below before the result is checked, so a parse error leaks nothing.
    AVFilterInOut* openOutputs = outputs.release();
    AVFilterInOut* openInputs = inputs.release();
    const int parsed =
        avfilter_graph_parse_ptr(m_graph.get(), chain.c_str(), &openInputs, &openOutputs, nullptr);
    avfilter_inout_free(&openInputs);
    avfilter_inout_free(&openOutputs);
    check(parsed, "cannot set up the filters \"" + chain + "\"");
    check(avfilter_graph_config(m_graph.get(), nullptr), "cannot set up the filters");
}

void FilterGraph::push(AVFrame* frame) {
    check(av_buffersrc_add_frame_flags(m_source, frame, 0), "filtering failed");
}

void FilterGraph::close(int64_t endPts) {
    // With no known end, a null frame marks the end of the stream.
    if (endPts == AV_NOPTS_VALUE) {
        check(av_buffersrc_add_frame_flags(m_source, nullptr, 0), "filtering failed");
        return;
    }
    check(av_buffersrc_close(m_source, endPts, AV_BUFFERSRC_FLAG_PUSH), "filtering failed");
}

bool FilterGraph::pull(AVFrame* frame) {
    const int pulled = av_buffersink_get_frame(m_sink, frame);
    // EAGAIN (more input needed) and EOF (graph drained) both mean no frame; other errors throw.
    if (pulled == AVERROR(EAGAIN) || pulled == AVERROR_EOF) {
        return false;
    }
    check(pulled, "filtering failed");
    return true;
}

} // namespace tool
