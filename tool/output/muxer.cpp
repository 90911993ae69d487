/*
 * Writes the output container to a descriptor the caller opened, through custom I/O in which
 * writeOut and seekOut move the bytes with plain system calls. When fast start is asked of a
 * container that has a movflags option, the library reopens its output, and openReadBack serves
 * that by reading the same descriptor with pread at a private offset. Calls run in this order: the
 * constructor, then boundBySource if wanted, one add per stream, writeHeader, write for each
 * packet, and finish. Each packet's decode time is forced forward per stream, and its time is
 * checked against the bound.
 */
#include "output/muxer.h"

#include "report/tool_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavutil/opt.h>
}

namespace tool {
namespace {

constexpr int BufferBytes = 64 * 1024;

// The library of this release passes the bytes as non-const; they are only read.
int writeOut(void* opaque, uint8_t* data, int size) {
    const int descriptor = *static_cast<const int*>(opaque);
    int done = 0;
    // Loops until every byte is out, because write may take fewer bytes than asked and a signal
    // may interrupt it before any.
    while (done < size) {
        const ssize_t written = ::write(descriptor, data + done, static_cast<size_t>(size - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes would loop forever, so it is reported as an I/O error.
        if (written <= 0) {
            return written < 0 ? AVERROR(errno) : AVERROR(EIO);
        }
        done += static_cast<int>(written);
    }
    return done;
}

int64_t seekOut(void* opaque, int64_t offset, int whence) {
    const int descriptor = *static_cast<const int*>(opaque);
    // AVSEEK_SIZE asks for the length, not a move; fstat answers without touching the offset.
    if (whence == AVSEEK_SIZE) {
        struct stat status {};
        return ::fstat(descriptor, &status) == 0 ? status.st_size : AVERROR(errno);
    }
    // AVSEEK_FORCE is only a hint bit, and it is masked off so that lseek gets a plain whence.
    const off_t position = ::lseek(descriptor, offset, whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : position;
}

// A reader of the output file at its own offset, so that reading back never moves the
// descriptor's offset the writer depends on.
struct ReadBack {
    int descriptor;
    int64_t position = 0;
};

int readBack(void* opaque, uint8_t* data, int size) {
    auto* reader = static_cast<ReadBack*>(opaque);
    while (true) {
        // pread reads at the private position and leaves the descriptor's offset, where the next
        // write goes, untouched.
        const ssize_t got = ::pread(reader->descriptor, data, static_cast<size_t>(size),
                                    static_cast<off_t>(reader->position));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return AVERROR(errno);
        }
        if (got == 0) {
            // The library expects the end of the file as AVERROR_EOF, not as a read of zero bytes.
            return AVERROR_EOF;
        }
        reader->position += got;
        return static_cast<int>(got);
    }
}

int64_t seekBack(void* opaque, int64_t offset, int whence) {
    auto* reader = static_cast<ReadBack*>(opaque);
    struct stat status {};
    if (::fstat(reader->descriptor, &status) != 0) {
        return AVERROR(errno);
    }
    // Moves only the private position; no system seek is made, so the writer's offset stays where
    // it was.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return status.st_size;
    case SEEK_SET:
        reader->position = offset;
        break;
    case SEEK_CUR:
        reader->position += offset;
        break;
    case SEEK_END:
        // A file of 1000 bytes and an offset of -8 put the position at 992.
        reader->position = status.st_size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    return reader->position;
}

// The only file the muxer opens is its own output, for reading, when it moves the index.
int openReadBack(AVFormatContext* context, AVIOContext** pb, const char*, int flags,
                 AVDictionary**) {
    // A request to write is refused, so nothing can be created or overwritten by name; the name
    // given is ignored and the output descriptor is read instead.
    if (flags != AVIO_FLAG_READ) {
        return AVERROR(EPERM);
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferBytes));
    // context->opaque is the Muxer's descriptor, set in writeHeader; the reader lives on the heap
    // until closeReadBack frees it.
    auto* reader = new ReadBack{*static_cast<const int*>(context->opaque)};
    *pb = buffer == nullptr
              ? nullptr
              : avio_alloc_context(buffer, BufferBytes, 0, reader, readBack, nullptr, seekBack);
    if (*pb == nullptr) {
        // Either allocation may have failed; av_free and delete both accept null.
        av_free(buffer);
        delete reader;
        return AVERROR(ENOMEM);
    }
    return 0;
}

int closeReadBack(AVFormatContext*, AVIOContext* pb) {
    if (pb != nullptr) {
        // Frees what openReadBack made: the reader held in opaque, then the buffer, then the
        // context.
        delete static_cast<ReadBack*>(pb->opaque);
        av_freep(&pb->buffer);
        avio_context_free(&pb);
    }
    return 0;
}

} // namespace

Muxer::Muxer(const AVOutputFormat* format, int descriptor, TimestampRepairs& repairs)
    : m_repairs(repairs), m_descriptor(descriptor) {
    check(avformat_alloc_output_context2(&m_context, format, nullptr, nullptr),
          "cannot set up the output");
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferBytes));
    m_output = buffer == nullptr ? nullptr
                                 : avio_alloc_context(buffer, BufferBytes, 1, &m_descriptor,
                                                      nullptr, writeOut, seekOut);
    if (m_output == nullptr) {
        av_free(buffer);
        avformat_free_context(m_context);
        m_context = nullptr;
        throw ToolError("out of memory");
    }
    m_context->pb = m_output;
    // The output context is ours: the library must never close it.
    m_context->flags |= AVFMT_FLAG_CUSTOM_IO;
}

Muxer::~Muxer() {
    // The library may replace the buffer, so it is freed through the context's own pointer, before
    // the context itself.
    if (m_output != nullptr) {
        av_freep(&m_output->buffer);
        avio_context_free(&m_output);
    }
    avformat_free_context(m_context);
}

void Muxer::boundBySource(int64_t statedMicros) {
    constexpr int64_t margin = 60 * static_cast<int64_t>(AV_TIME_BASE);
    m_statedMicros = statedMicros;
    // A stated 10 s gives max(20, 70) = 70 s, and a stated 600 s gives 1200 s; a stated time of
    // zero or less sets 0, which turns checkBound off.
    m_limitMicros = statedMicros > 0 ? std::max(2 * statedMicros, statedMicros + margin) : 0;
}

void Muxer::checkBound(const AVPacket* packet) const {
    // The presentation time is checked where there is one, and the decode time otherwise.
    const int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (m_limitMicros == 0 || stamp == AV_NOPTS_VALUE) {
        return;
    }
    const AVRational timeBase = m_context->streams[packet->stream_index]->time_base;
    // In a 1/90000 time base, 9,000,000 is 100 s, which fails a 70 s limit.
    if (av_rescale_q(stamp, timeBase, AV_TIME_BASE_Q) > m_limitMicros) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "the input's timing would make more than %.2f s of output from a source "
                      "of %.2f s",
                      static_cast<double>(m_limitMicros) / AV_TIME_BASE,
                      static_cast<double>(m_statedMicros) / AV_TIME_BASE);
        throw ToolError(text, FailureKind::BrokenTiming);
    }
}

bool Muxer::wantsGlobalHeader() const {
    return (m_context->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

int Muxer::addStream(const PacketEncoder& encoder) {
    AVStream* stream = avformat_new_stream(m_context, nullptr);
    if (stream == nullptr) {
        throw ToolError("out of memory");
    }
    encoder.describe(stream->codecpar);
    // The library may change this time base in writeHeader; write rescales to whatever the stream
    // holds at that point.
    stream->time_base = encoder.timeBase();
    // Matroska writes the shown size from the stream's pixel shape, not the codec's.
    stream->sample_aspect_ratio = stream->codecpar->sample_aspect_ratio;
    // m_lastDts grows in step with the streams, so an entry's position is its stream's index; both
    // add functions push one entry each.
    m_lastDts.push_back(AV_NOPTS_VALUE);
    return stream->index;
}

int Muxer::addCopiedStream(const AVStream* source) {
    AVStream* stream = avformat_new_stream(m_context, nullptr);
    if (stream == nullptr) {
        throw ToolError("out of memory");
    }
    check(avcodec_parameters_copy(stream->codecpar, source->codecpar),
          "cannot describe the output stream");
    // The source container's tag may mean nothing, or something else, in this one.
    stream->codecpar->codec_tag = 0;
    // Apple's players take HEVC in MP4 and MOV only as hvc1, whose parameter sets travel in
    // the sample description; the library's default, hev1, they refuse.
    const std::string_view container = m_context->oformat->name;
    if (stream->codecpar->codec_id == AV_CODEC_ID_HEVC &&
        (container == "mp4" || container == "mov")) {
        stream->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    }
    stream->time_base = source->time_base;
    stream->sample_aspect_ratio = source->sample_aspect_ratio;
    size_t size = 0;
    // The display matrix carries the picture's rotation; without it, a rotated source would play
    // unrotated.
    if (const uint8_t* matrix = av_stream_get_side_data(source, AV_PKT_DATA_DISPLAYMATRIX, &size)) {
        uint8_t* copied = av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, size);
        if (copied == nullptr) {
            throw ToolError("out of memory");
        }
        std::memcpy(copied, matrix, size);
    }
    m_lastDts.push_back(AV_NOPTS_VALUE);
    return stream->index;
}

void Muxer::writeHeader(bool fastStart) {
    AVDictionary* settings = nullptr;
    // Fast start is asked only of a container with a movflags option; for any other container the
    // request is silently dropped.
    if (fastStart &&
        av_opt_find(m_context, "movflags", nullptr, 0, AV_OPT_SEARCH_CHILDREN) != nullptr) {
        av_dict_set(&settings, "movflags", "+faststart", 0);
        // Moving the index reads the file back: through our descriptor, never by name.
        m_context->opaque = &m_descriptor;
        m_context->io_open = openReadBack;
        m_context->io_close2 = closeReadBack;
    }
    const int started = avformat_write_header(m_context, &settings);
    // The settings are freed whatever happened, before check can throw.
    av_dict_free(&settings);
    check(started, "cannot start the output file", FailureKind::OutputUnwritable);
}

void Muxer::write(AVPacket* packet, int streamIndex, AVRational timeBase) {
    packet->stream_index = streamIndex;
    av_packet_rescale_ts(packet, timeBase, m_context->streams[streamIndex]->time_base);
    // The repair comes before the bound check, so the bound sees the times that are actually
    // written.
    keepIncreasing(packet);
    checkBound(packet);
    const int written = av_interleaved_write_frame(m_context, packet);
    // This code is taken as a frame the container cannot hold, and it is reported as an
    // unsupported setting rather than as a write failure.
    if (written == AVERROR_PATCHWELCOME) {
        throw ToolError(std::string("a frame is too large for a ") + m_context->oformat->name +
                            " file",
                        FailureKind::UnsupportedSetting);
    }
    check(written, "cannot write the output file", FailureKind::OutputUnwritable);
    ++m_packets;
}

void Muxer::keepIncreasing(AVPacket* packet) {
    int64_t& last = m_lastDts[static_cast<std::size_t>(packet->stream_index)];
    if (packet->dts == AV_NOPTS_VALUE) {
        return;
    }
    // Some containers take two packets at the same time; none takes one that goes back.
    const bool equalAllowed = (m_context->oformat->flags & AVFMT_TS_NONSTRICT) != 0;
    const int64_t earliest = last == AV_NOPTS_VALUE ? packet->dts : last + (equalAllowed ? 0 : 1);
    if (packet->dts < earliest) {
        packet->dts = earliest;
        if (packet->pts != AV_NOPTS_VALUE) {
            packet->pts = std::max(packet->pts, earliest);
        }
        m_repairs.noteStepBack();
    }
    last = packet->dts;
}

void Muxer::finish() {
    check(av_write_trailer(m_context), "cannot finish the output file",
          FailureKind::OutputUnwritable);
    // The trailer can leave bytes in the buffer; after the flush, the context's error holds any
    // failure that writeOut returned along the way.
    avio_flush(m_output);
    check(m_output->error, "cannot write the output file", FailureKind::OutputUnwritable);
}

} // namespace tool
