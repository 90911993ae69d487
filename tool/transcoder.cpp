/*
 * Runs one conversion from start to end. The input is opened and the output planned before the
 * destination file is created. Each packet of a converted stream is mended onto one shared
 * timeline and handed to its pipeline, while packets of other streams are dropped. Once reading
 * stops, the pipelines are drained and skipped packets are reported. The output is committed only
 * after at least one packet was written and the muxer has finished.
 */
#include "transcoder.h"

#include "console.h"
#include "input_file.h"
#include "muxer.h"
#include "output_file.h"
#include "output_plan.h"
#include "progress_reporter.h"
#include "stream_pipeline.h"
#include "target_presets.h"
#include "timeline_mender.h"
#include "timestamp_repairs.h"
#include "tool_error.h"

#include <filesystem>

namespace tool {
namespace {

// The packet's place in microseconds from the input's start, used for progress. A packet without
// any timestamp counts as 0. For example, pts 90000 in time base 1/90000 with start 0 gives
// 1000000.
int64_t packetPositionMicros(const AVPacket* packet, const AVStream* stream, int64_t start) {
    const int64_t time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (time == AV_NOPTS_VALUE) {
        return 0;
    }
    return av_rescale_q(time, stream->time_base, AV_TIME_BASE_Q) - start;
}

} // namespace

void transcode(ToolOptions options) {
    checkDestination(options.input, options.destination, options.overwrite);
    InputFile input(options.input);
    applyTarget(options,
                input.summary().video ? input.summary().video->frameRate : AVRational{0, 1});
    const OutputPlan plan = planOutput(options, input.summary());

    printLine("input: " + quotedName(options.input) + " (" + input.description() + ")");
    for (const std::string& warning : plan.warnings) {
        printWarning(warning);
    }

    TimestampRepairs repairs;
    // Created only now: a run that fails before this point leaves no file at all.
    OutputFile output(options.destination, options.overwrite);
    Muxer muxer(plan.format, output.descriptor(), repairs);
    std::unique_ptr<StreamPipeline> video;
    std::unique_ptr<StreamPipeline> audio;
    std::string streams;
    if (plan.video) {
        video = StreamPipeline::forVideo(input.videoStream(), input.startMicros(), *plan.video,
                                         muxer, repairs);
        streams += ", " + video->description();
    }
    if (plan.audio) {
        audio = StreamPipeline::forAudio(input.audioStream(), input.startMicros(), *plan.audio,
                                         muxer, repairs);
        streams += ", " + audio->description();
    }
    printLine("output: " + quotedName(options.destination) + " (" + plan.format->name + streams +
              ")");
    muxer.writeHeader();

    ProgressReporter progress(input.durationMicros());
    PacketPtr packet = makePacket();
    AVFormatContext* source = input.context();
    TimelineMender timeline(repairs);
    bool damaged = false;
    while (true) {
        const int read = av_read_frame(source, packet.get());
        // EAGAIN means nothing was ready yet rather than an end, so the read is simply tried
        // again.
        if (read == AVERROR(EAGAIN)) {
            continue;
        }
        if (read < 0) {
            // Any other error ends reading like EOF does, but marks the run as damaged, so that an
            // empty result is reported as undecodable rather than as having no streams.
            if (read != AVERROR_EOF) {
                damaged = true;
                printWarning("the input could not be read to its end (" + avErrorText(read) +
                             "): converting what was read");
            }
            break;
        }
        const AVStream* stream = source->streams[packet->stream_index];
        const bool converted =
            (stream == input.videoStream() && video) || (stream == input.audioStream() && audio);
        // Only packets bound for a pipeline go through the mender, so the timestamps of ignored
        // streams cannot move the shared timeline.
        if (converted) {
            timeline.mend(packet.get(), stream);
        }
        if (stream == input.videoStream() && video) {
            video->decode(packet.get());
        } else if (stream == input.audioStream() && audio) {
            audio->decode(packet.get());
        } else {
            // Packets of unconverted streams are released here and skip the progress update.
            av_packet_unref(packet.get());
            continue;
        }
        progress.update(packetPositionMicros(packet.get(), stream, input.startMicros()));
        av_packet_unref(packet.get());
    }
    // Drained before muxer.finish, so that frames still held by the decoder, filters and encoder
    // reach the file.
    if (video) {
        video->finish();
    }
    if (audio) {
        audio->finish();
    }
    const int damagedPackets =
        (video ? video->damagedPackets() : 0) + (audio ? audio->damagedPackets() : 0);
    if (damagedPackets > 0) {
        damaged = true;
        printWarning(std::to_string(damagedPackets) + " damaged packets of the input were skipped");
    }
    // Checked before muxer.finish and commit, so a conversion that wrote nothing throws and the
    // output is never committed.
    if (muxer.packetsWritten() == 0) {
        throw ToolError(damaged ? "nothing in the input could be decoded"
                                : "the input holds no audio or video to convert");
    }
    muxer.finish();
    progress.finish();
    const int64_t bytes = output.commit();
    printLine("done: " + quotedName(options.destination) + " (" + std::to_string(bytes) +
              " bytes)");
}

} // namespace tool
