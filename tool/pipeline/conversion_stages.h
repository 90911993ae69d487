#pragma once

#include "pipeline/stream_pipeline.h"
#include "report/progress_reporter.h"
#include "timing/timeline_mender.h"

#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace tool {

// Threaded: demuxing, each stream's decoder, filters and encoder, and muxing each run on
// their own thread, joined by small bounded queues. Sequential: all of it in turn on the
// calling thread. Both give the same packets; BREVOX_PIPELINE=sequential picks the second.
enum class PipelineMode { Threaded, Sequential };
PipelineMode pipelineModeFromEnvironment();

// An input stream and the pipeline its packets go to.
struct StreamRoute {
    const AVStream* input;
    StreamPipeline* pipeline;
};

// Reads the input to its end, its timeline mended, through the pipelines into their output
// streams and drains them. Returns false when reading stopped early on damage (a warning says so).
// The first failure of any stage stops the others and is rethrown once every thread has ended.
bool runConversion(PipelineMode mode, AVFormatContext* source, int64_t startMicros,
                   const std::vector<StreamRoute>& routes, TimelineMender& timeline,
                   ProgressReporter& progress);

} // namespace tool
