#include "pipeline/transcoder.h"

#include "common/tool_protocol.h"
#include "input/input_file.h"
#include "output/muxer.h"
#include "output/output_file.h"
#include "pipeline/conversion_stages.h"
#include "pipeline/stream_pipeline.h"
#include "plan/output_plan.h"
#include "plan/target_presets.h"
#include "report/console.h"
#include "report/progress_reporter.h"
#include "report/tool_error.h"
#include "timing/timeline_mender.h"
#include "timing/timestamp_repairs.h"

#include <algorithm>
#include <filesystem>

namespace tool {
namespace {

namespace protocol = common::tool_protocol;

// A download cut short: more than a tenth of the stated duration, and over a second, is missing.
// Streams a little shorter than the container says are no such thing.
bool endsWellBefore(int64_t convertedMicros, int64_t statedMicros) {
    const int64_t missing = statedMicros - convertedMicros;
    return statedMicros > 0 && missing > AV_TIME_BASE && missing * 10 > statedMicros;
}

// Why nothing was written: the input held nothing, nothing of it decoded, or what decoded
// was lost on the way, which is the tool's own fault.
[[noreturn]] void throwForEmptyOutput(const std::vector<StreamRoute>& routes, bool damaged) {
    int64_t packets = 0;
    int64_t frames = 0;
    for (const StreamRoute& route : routes) {
        packets += route.pipeline->packetsDecoded();
        frames += route.pipeline->framesDecoded();
    }
    if (frames > 0) {
        throw ToolError(std::to_string(frames) +
                        " decoded pictures and sound frames gave no output");
    }
    if (packets > 0 || damaged) {
        throw ToolError("nothing in the input could be decoded", FailureKind::SourceUnreadable);
    }
    throw ToolError("the input holds no audio or video to convert", FailureKind::NoUsableStream);
}

} // namespace

void transcode(ToolOptions options) {
    checkDestination(options.input, options.destination, options.overwrite);
    InputFile input(options.input);
    applyTarget(options,
                input.summary().video ? input.summary().video->frameRate : AVRational{0, 1});
    const OutputPlan plan = planOutput(options, input.summary());

    printLine(protocol::inputLine(options.input, input.description()));
    for (const std::string& warning : plan.warnings) {
        printWarning(warning);
    }

    TimestampRepairs repairs;
    // Created only now: a run that fails before this point leaves no file at all.
    OutputFile output(options.destination, options.overwrite);
    Muxer muxer(plan.format, output.descriptor(), repairs);
    const int64_t stated = input.statedDurationMicros();
    muxer.boundBySource(stated);
    const SourceTiming timing{input.startMicros(), stated == 0};
    std::unique_ptr<StreamPipeline> video;
    std::unique_ptr<StreamPipeline> audio;
    std::string streams;
    if (plan.copyVideo) {
        video = StreamPipeline::forCopy(input.videoStream(), timing, muxer, repairs);
    } else if (plan.video) {
        video = StreamPipeline::forVideo(input.videoStream(), input.videoFrameRate(), timing,
                                         *plan.video, muxer, repairs);
    }
    if (plan.copyAudio) {
        audio = StreamPipeline::forCopy(input.audioStream(), timing, muxer, repairs);
    } else if (plan.audio) {
        audio = StreamPipeline::forAudio(input.audioStream(), timing, *plan.audio, muxer, repairs);
    }
    for (const StreamPipeline* stream : {video.get(), audio.get()}) {
        if (stream != nullptr) {
            streams += ", " + stream->description();
        }
    }
    printLine(protocol::outputLine(options.destination, plan.format->name + streams));
    muxer.writeHeader(plan.fastStart);

    ProgressReporter progress(input.durationMicros(), input.sizeBytes());
    TimelineMender timeline(repairs);
    std::vector<StreamRoute> routes;
    if (video) {
        routes.push_back(StreamRoute{input.videoStream(), video.get()});
    }
    if (audio) {
        routes.push_back(StreamRoute{input.audioStream(), audio.get()});
    }
    std::vector<const AVStream*> used;
    for (const StreamRoute& route : routes) {
        used.push_back(route.input);
    }
    input.readOnly(used);
    bool damaged = !runConversion(pipelineModeFromEnvironment(), input.context(),
                                  input.startMicros(), routes, timeline, progress);
    // Compared with what the converted streams state: a shorter stream left out is no loss.
    int64_t converted = 0;
    int64_t statedEnd = 0;
    for (const StreamRoute& route : routes) {
        statedEnd = std::max(statedEnd, input.statedEndMicros(route.input));
        // Decoders hold pictures back for reordering: the last ones come out at the drain.
        progress.update(route.pipeline->decodedMicros(), input.bytesRead());
        converted = std::max(converted, route.pipeline->decodedMicros());
    }
    const int damagedPackets =
        (video ? video->damagedPackets() : 0) + (audio ? audio->damagedPackets() : 0);
    if (damagedPackets > 0) {
        damaged = true;
        printWarning(std::to_string(damagedPackets) + " damaged packets of the input were skipped");
    }
    if (muxer.packetsWritten() == 0) {
        throwForEmptyOutput(routes, damaged);
    }
    muxer.finish();
    progress.finish();
    if (endsWellBefore(converted, statedEnd)) {
        printLine(protocol::sourceIncompleteLine(static_cast<double>(converted) / AV_TIME_BASE,
                                                 static_cast<double>(statedEnd) / AV_TIME_BASE));
    }
    const int64_t bytes = output.commit();
    printLine(protocol::doneLine(options.destination, bytes));
}

} // namespace tool
