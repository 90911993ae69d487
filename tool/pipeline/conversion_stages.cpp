#include "pipeline/conversion_stages.h"

#include "input/read_patience.h"
#include "pipeline/bounded_queue.h"
#include "pipeline/stage_runner.h"
#include "report/console.h"
#include "report/tool_error.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace tool {
namespace {

// Queue lengths: enough to ride out a few slow frames, small enough that memory stays flat.
constexpr std::size_t packetsAhead = 8;
constexpr std::size_t packetsToWrite = 16;
constexpr std::size_t audioFramesAhead = 8;

// Pictures between two video steps: as many as fit in 4 MiB, from one (a 1080p picture is
// 3 MB, and the decoder and filters hold several of their own) to 8 (small pictures take so
// little time each that a short queue runs dry).
std::size_t picturesAhead(std::size_t pictureBytes) {
    constexpr std::size_t budget = 4 << 20;
    const std::size_t fitting = pictureBytes > 0 ? budget / pictureBytes : 8;
    return std::clamp<std::size_t>(fitting, 1, 8);
}

// BREVOX_PIPELINE_FAULT=<stage> makes that stage fail on its eighth item, so that tests can
// check a failure at every point of the pipeline ends the run cleanly.
class FaultPoint {
public:
    explicit FaultPoint(const char* stage) : m_stage(stage) {
        const char* chosen = std::getenv("BREVOX_PIPELINE_FAULT");
        m_armed = chosen != nullptr && std::strcmp(chosen, stage) == 0;
    }
    void pass() {
        if (m_armed && ++counter() == 8) {
            throw ToolError(std::string("injected fault in the ") + m_stage + " stage");
        }
    }

private:
    // Shared by the stage's threads of every stream.
    std::atomic<int>& counter() {
        static std::atomic<int> passed{0};
        return passed;
    }
    const char* m_stage;
    bool m_armed = false;
};

// Where the conversion is: the packet's decoding time (which the mender keeps in line, where
// a damaged presentation time may lie hours away), or for a stream without timestamps, how
// far its decoder has counted.
int64_t positionMicros(const AVPacket* packet, const StreamRoute& route, int64_t start) {
    const int64_t time = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    if (time == AV_NOPTS_VALUE) {
        return route.pipeline->decodedMicros();
    }
    return av_rescale_q(time, route.input->time_base, AV_TIME_BASE_Q) - start;
}

// Hands each packet of a converted stream to deliver(route index, packet); false when
// reading stopped on damage.
bool readInput(AVFormatContext* source, int64_t startMicros, const std::vector<StreamRoute>& routes,
               TimelineMender& timeline, ProgressReporter& progress,
               const std::function<void(std::size_t, AVPacket*)>& deliver) {
    FaultPoint fault("demux");
    ReadPatience patience;
    PacketPtr packet = makePacket();
    while (true) {
        const int read = av_read_frame(source, packet.get());
        if (read == AVERROR(EAGAIN)) {
            if (patience.waitForMore()) {
                continue;
            }
            printWarning("the input gave no data for a long time: converting what was read");
            return false;
        }
        if (read < 0) {
            if (read == AVERROR_EOF) {
                return true;
            }
            printWarning("the input could not be read to its end (" + avErrorText(read) +
                         "): converting what was read");
            return false;
        }
        patience.delivered();
        const AVStream* stream = source->streams[packet->stream_index];
        for (std::size_t route = 0; route < routes.size(); ++route) {
            if (routes[route].input == stream) {
                fault.pass();
                timeline.mend(packet.get(), stream);
                const int64_t position = positionMicros(packet.get(), routes[route], startMicros);
                deliver(route, packet.get());
                progress.update(position, source->pb != nullptr ? avio_tell(source->pb) : 0);
                break;
            }
        }
        av_packet_unref(packet.get());
    }
}

// The steps of one stream, each calling the next directly; encoded packets go to write.
class DirectChain {
public:
    DirectChain(StreamPipeline& stream, PacketOut write)
        : m_stream(stream), m_write(std::move(write)), m_encode([this](AVFrame* frame) {
              m_encodeFault.pass();
              m_stream.encode(frame, m_write);
          }),
          m_filter([this](AVFrame* frame, int64_t end) {
              m_filterFault.pass();
              m_stream.filter(frame, end, m_encode);
          }) {}
    DirectChain(const DirectChain&) = delete;
    DirectChain& operator=(const DirectChain&) = delete;

    void decode(const AVPacket* packet) {
        m_decodeFault.pass();
        if (m_stream.copiesPackets()) {
            m_stream.copy(packet, m_write);
            return;
        }
        m_stream.decode(packet, m_filter);
    }
    // Drains decoder, filters and encoder in that order.
    void finish() {
        if (m_stream.copiesPackets()) {
            return;
        }
        m_stream.decode(nullptr, m_filter);
        m_stream.filter(nullptr, 0, m_encode);
        m_stream.encode(nullptr, m_write);
    }

private:
    StreamPipeline& m_stream;
    FaultPoint m_decodeFault{"decode"};
    FaultPoint m_filterFault{"filter"};
    FaultPoint m_encodeFault{"encode"};
    PacketOut m_write;
    FrameOut m_encode;
    DecodedOut m_filter;
};

bool runSequential(AVFormatContext* source, int64_t startMicros,
                   const std::vector<StreamRoute>& routes, TimelineMender& timeline,
                   ProgressReporter& progress) {
    FaultPoint muxFault("mux");
    std::vector<std::unique_ptr<DirectChain>> chains;
    for (const StreamRoute& route : routes) {
        // The chain outlives this iteration: its writer holds the pipeline itself.
        StreamPipeline* const stream = route.pipeline;
        chains.push_back(
            std::make_unique<DirectChain>(*stream, [stream, &muxFault](AVPacket* packet) {
                muxFault.pass();
                stream->write(packet);
            }));
    }
    const bool complete =
        readInput(source, startMicros, routes, timeline, progress,
                  [&](std::size_t route, AVPacket* packet) { chains[route]->decode(packet); });
    for (const auto& chain : chains) {
        chain->finish();
    }
    return complete;
}

FramePtr takeFrame(AVFrame* frame) {
    FramePtr taken = makeFrame();
    av_frame_move_ref(taken.get(), frame);
    return taken;
}

PacketPtr takePacket(AVPacket* packet) {
    PacketPtr taken = makePacket();
    av_packet_move_ref(taken.get(), packet);
    return taken;
}

// Hands every item of the queue to step, then calls finish, which drains the step.
template <typename Item, typename Step, typename Finish>
void feed(BoundedQueue<Item>& input, const char* stage, const Step& step, const Finish& finish) {
    FaultPoint fault(stage);
    while (auto item = input.pop()) {
        fault.pass();
        step(*item);
    }
    finish();
}

// A decoded frame on its way to the filters, with where the frame after it is due.
struct DecodedFrame {
    FramePtr frame;
    int64_t end;
};

struct StreamQueues {
    explicit StreamQueues(std::size_t framesAhead) : decoded(framesAhead), filtered(framesAhead) {}
    BoundedQueue<PacketPtr> packets{packetsAhead};
    BoundedQueue<DecodedFrame> decoded;
    BoundedQueue<FramePtr> filtered;
};

struct EncodedPacket {
    PacketPtr packet;
    StreamPipeline* stream;
};

bool runThreaded(AVFormatContext* source, int64_t startMicros,
                 const std::vector<StreamRoute>& routes, TimelineMender& timeline,
                 ProgressReporter& progress) {
    std::vector<std::unique_ptr<StreamQueues>> queues;
    for (const StreamRoute& route : routes) {
        queues.push_back(std::make_unique<StreamQueues>(
            route.pipeline->isAudio() ? audioFramesAhead
                                      : picturesAhead(route.pipeline->pictureBytes())));
    }
    // One queue into the muxer for every stream: libavformat interleaves by timestamp.
    BoundedQueue<EncodedPacket> encoded(packetsToWrite);
    std::atomic<std::size_t> encodersLeft{routes.size()};
    bool complete = true;

    StageRunner runner;
    runner.onStop([&] {
        for (const auto& stream : queues) {
            stream->packets.abort();
            stream->decoded.abort();
            stream->filtered.abort();
        }
        encoded.abort();
    });
    runner.start("demux", [&] {
        complete = readInput(source, startMicros, routes, timeline, progress,
                             [&](std::size_t route, AVPacket* packet) {
                                 queues[route]->packets.push(takePacket(packet));
                             });
        for (const auto& stream : queues) {
            stream->packets.close();
        }
    });
    for (std::size_t route = 0; route < routes.size(); ++route) {
        // The stage threads outlive this iteration: they hold the stream's pipeline and queues
        // by pointer, never a reference to a variable of the loop.
        StreamPipeline* const stream = routes[route].pipeline;
        StreamQueues* const queue = queues[route].get();
        const PacketOut toMuxer = [&encoded, stream](AVPacket* packet) {
            encoded.push(EncodedPacket{takePacket(packet), stream});
        };
        const auto encoderDone = [&encodersLeft, &encoded] {
            if (--encodersLeft == 0) {
                encoded.close();
            }
        };
        if (stream->copiesPackets()) {
            runner.start("copy", [stream, queue, toMuxer, encoderDone] {
                feed(
                    queue->packets, "decode",
                    [&](const PacketPtr& packet) { stream->copy(packet.get(), toMuxer); }, [] {});
                encoderDone();
            });
            continue;
        }
        if (stream->isAudio() && routes.size() > 1) {
            // Beside a picture, sound is light work: one thread for all of its steps saves two
            // hand-overs per frame, which would cost more than the overlap gains.
            runner.start("audio", [stream, queue, toMuxer, encoderDone] {
                DirectChain chain(*stream, toMuxer);
                while (const auto packet = queue->packets.pop()) {
                    chain.decode(packet->get());
                }
                chain.finish();
                encoderDone();
            });
            continue;
        }
        // Sound alone has its encoder as the slow step: decoding and resampling go on one
        // thread beside it. A picture's steps each get their own.
        const bool filterBesideDecoder = stream->isAudio();
        const FrameOut toEncoder = [queue](AVFrame* frame) {
            queue->filtered.push(takeFrame(frame));
        };
        runner.start("decode", [stream, queue, filterBesideDecoder, toEncoder] {
            FaultPoint filterFault("filter");
            const DecodedOut out =
                filterBesideDecoder ? DecodedOut([&](AVFrame* frame, int64_t end) {
                    filterFault.pass();
                    stream->filter(frame, end, toEncoder);
                })
                                    : DecodedOut([queue](AVFrame* frame, int64_t end) {
                                          queue->decoded.push(DecodedFrame{takeFrame(frame), end});
                                      });
            feed(
                queue->packets, "decode",
                [&](const PacketPtr& packet) { stream->decode(packet.get(), out); },
                [&] { stream->decode(nullptr, out); });
            if (filterBesideDecoder) {
                stream->filter(nullptr, 0, toEncoder);
                queue->filtered.close();
            } else {
                queue->decoded.close();
            }
        });
        if (!filterBesideDecoder) {
            runner.start("filter", [stream, queue, toEncoder] {
                feed(
                    queue->decoded, "filter",
                    [&](const DecodedFrame& decoded) {
                        stream->filter(decoded.frame.get(), decoded.end, toEncoder);
                    },
                    [&] { stream->filter(nullptr, 0, toEncoder); });
                queue->filtered.close();
            });
        }
        runner.start("encode", [stream, queue, toMuxer, encoderDone] {
            feed(
                queue->filtered, "encode",
                [&](const FramePtr& frame) { stream->encode(frame.get(), toMuxer); },
                [&] { stream->encode(nullptr, toMuxer); });
            encoderDone();
        });
    }
    runner.start("mux", [&] {
        feed(
            encoded, "mux",
            [](const EncodedPacket& item) { item.stream->write(item.packet.get()); }, [] {});
    });
    runner.join();
    return complete;
}

} // namespace

PipelineMode pipelineModeFromEnvironment() {
    const char* mode = std::getenv("BREVOX_PIPELINE");
    return mode != nullptr && std::strcmp(mode, "sequential") == 0 ? PipelineMode::Sequential
                                                                   : PipelineMode::Threaded;
}

bool runConversion(PipelineMode mode, AVFormatContext* source, int64_t startMicros,
                   const std::vector<StreamRoute>& routes, TimelineMender& timeline,
                   ProgressReporter& progress) {
    if (mode == PipelineMode::Sequential) {
        return runSequential(source, startMicros, routes, timeline, progress);
    }
    return runThreaded(source, startMicros, routes, timeline, progress);
}

} // namespace tool
