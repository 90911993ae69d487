#include "input/named_source.h"

#include "report/tool_error.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

namespace tool {
namespace {

// The readers a media converter needs: the containers, raw streams and pictures behind the
// open dialog's patterns and the common modern ones. Every other reader (subtitle indexes
// that open a second file, playlists, game music that never ends, device grabbers, ...)
// is refused before it reads a byte. Names as the library spells them.
constexpr std::array<std::string_view, 48> AllowedReaders{
    // Containers
    "mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm", "avi", "flv", "asf", "mpeg", "mpegts", "ogg", "rm",
    "swf", "dv", "mxf", "nut",
    // Raw pictures, timed by their count
    "yuv4mpegpipe",
    // Sound
    "wav", "w64", "aiff", "flac", "mp3", "aac", "loas", "ac3", "eac3", "dts", "amr", "amrnb",
    "amrwb", "ape", "au", "caf", "wv", "iff", "ircam", "avr", "sds", "pvf",
    // Still pictures
    "image2", "png_pipe", "jpeg_pipe", "bmp_pipe", "gif", "tiff_pipe", "webp_pipe", "ppm_pipe",
    "pgm_pipe", "pbm_pipe", "pam_pipe", "pgmyuv_pipe"};

// Raw video streams, also allowed: they store no times for their pictures.
constexpr std::array<std::string_view, 5> RawVideoReaders{"h264", "hevc", "mpegvideo", "m4v",
                                                          "h263"};

// Readers whose input is a list of other files or places; named as such when refused.
constexpr std::array<std::string_view, 6> ListReaders{"hls", "dash", "concat",
                                                      "imf", "sdp",  "rtsp"};

template <std::size_t N>
bool isListed(const std::array<std::string_view, N>& names, const char* name) {
    return std::find(names.begin(), names.end(), std::string_view(name)) != names.end();
}

bool isAllowed(const char* name) {
    return isListed(AllowedReaders, name) || isListed(RawVideoReaders, name);
}

// The allowed readers this build of the library has, as its comma-separated list. Readers
// that open further contexts of their own pass it on to them.
const std::string& allowedReaders() {
    static const std::string list = [] {
        std::string names;
        void* position = nullptr;
        while (const AVInputFormat* format = av_demuxer_iterate(&position)) {
            if (isAllowed(format->name)) {
                names += names.empty() ? "" : ",";
                names += format->name;
            }
        }
        return names;
    }();
    return list;
}

using OpenFunction = int (*)(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**);
std::atomic<OpenFunction> libraryOpen{nullptr};

// Every file a reader opens passes here: the named source may be opened (some readers open
// it by name themselves), any other file may not.
int openOnlyTheSource(AVFormatContext* context, AVIOContext** io, const char* url, int flags,
                      AVDictionary** options) {
    if (context->url == nullptr || std::strcmp(url, context->url) != 0) {
        return AVERROR(EPERM);
    }
    return libraryOpen.load()(context, io, url, flags, options);
}

// Only local files: a source name must never reach the network or another protocol.
void restrictProtocols(AVDictionary** settings) {
    av_dict_set(settings, "protocol_whitelist", "file", 0);
}

struct IoCloser {
    void operator()(AVIOContext* io) const { avio_closep(&io); }
};

struct Recognition {
    const AVInputFormat* reader = nullptr;
    int score = 0;
};

// The reader the library would pick, found the way it finds it (readers that go by the name
// alone first, then the same growing look at the start of the file, the name's extension
// counting where the content says little), but before any reader starts: a reader off the
// list never gets to open anything.
Recognition recogniseReader(const std::string& url, const std::string& path) {
    AVProbeData byName{};
    byName.filename = url.c_str();
    int nameScore = AVPROBE_SCORE_RETRY;
    if (const AVInputFormat* reader = av_probe_input_format2(&byName, 0, &nameScore)) {
        // Chosen by the name alone: the content has not been looked at.
        return Recognition{reader, 0};
    }
    AVIOContext* opened = nullptr;
    AVDictionary* settings = nullptr;
    restrictProtocols(&settings);
    const int result = avio_open2(&opened, url.c_str(), AVIO_FLAG_READ, nullptr, &settings);
    av_dict_free(&settings);
    if (result < 0) {
        throw ToolError("cannot open input " + path + ": " + avErrorText(result),
                        FailureKind::SourceUnreadable);
    }
    const std::unique_ptr<AVIOContext, IoCloser> io(opened);
    Recognition found;
    const int score = av_probe_input_buffer2(io.get(), &found.reader, url.c_str(), nullptr, 0, 0);
    if (score < 0 && score != AVERROR_INVALIDDATA) {
        throw ToolError("cannot read input " + path + ": " + avErrorText(score),
                        FailureKind::SourceUnreadable);
    }
    found.score = std::max(score, 0);
    return score < 0 ? Recognition{} : found;
}

std::vector<unsigned char> startOf(const std::string& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> start(bytes);
    in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start;
}

// A Matroska Segment right at the start: the header in front of it is missing. Raw stream
// readers may still find pictures in it, but not its tracks.
bool startsWithMatroskaSegment(const std::string& path) {
    constexpr std::array<unsigned char, 4> segment{0x18, 0x53, 0x80, 0x67};
    const std::vector<unsigned char> start = startOf(path, segment.size());
    return std::equal(segment.begin(), segment.end(), start.begin(), start.end());
}

// Matroska's elements past its header: a Segment right at the start, or a Cluster followed
// by its Timestamp. The library only knows a Matroska file by the header before them.
bool holdsMatroskaWithoutHeader(const std::string& path) {
    if (startsWithMatroskaSegment(path)) {
        return true;
    }
    constexpr std::array<unsigned char, 4> cluster{0x1F, 0x43, 0xB6, 0x75};
    const std::vector<unsigned char> start = startOf(path, 1 << 20);
    for (auto at = start.begin();
         (at = std::search(at, start.end(), cluster.begin(), cluster.end())) != start.end(); ++at) {
        const auto size = at + 4;
        if (size == start.end() || *size == 0) {
            continue;
        }
        // The size's length is told by its first byte's leading zeros.
        const auto length = static_cast<std::ptrdiff_t>(std::countl_zero(*size)) + 1;
        if (start.end() - size > length && *(size + length) == 0xE7) {
            return true;
        }
    }
    return false;
}

} // namespace

NamedSource openNamedSource(const std::string& path) {
    // "file:" keeps a name with a colon from being read as a protocol.
    const std::string url = "file:" + path;
    const Recognition recognition = recogniseReader(url, path);
    const AVInputFormat* reader = recognition.reader;
    if (reader == nullptr) {
        if (holdsMatroskaWithoutHeader(path)) {
            throw ToolError("input is a Matroska file whose header is missing: " + path,
                            FailureKind::Damaged);
        }
        throw ToolError("input is not a media file this tool can read: " + path,
                        FailureKind::NotMedia);
    }
    if (startsWithMatroskaSegment(path)) {
        throw ToolError("input is a Matroska file whose header is missing: " + path,
                        FailureKind::Damaged);
    }
    if (isListed(ListReaders, reader->name)) {
        throw ToolError("input is a playlist or a list of other files (" +
                            std::string(reader->name) +
                            "); only the named file itself is read: " + path,
                        FailureKind::NotMedia);
    }
    if (!isAllowed(reader->name)) {
        throw ToolError("input is read by the " + std::string(reader->name) +
                            " reader, which is not one for media files: " + path,
                        FailureKind::NotMedia);
    }
    // More than the name's extension alone: the content says which container it is.
    const bool recognised = recognition.score > AVPROBE_SCORE_EXTENSION;
    AVFormatContext* context = avformat_alloc_context();
    if (context == nullptr) {
        throw ToolError("out of memory");
    }
    libraryOpen.store(context->io_open);
    context->io_open = openOnlyTheSource;
    AVDictionary* settings = nullptr;
    restrictProtocols(&settings);
    av_dict_set(&settings, "format_whitelist", allowedReaders().c_str(), 0);
    // A picture's name is the name of one file, never a pattern for several.
    av_dict_set(&settings, "pattern_type", "none", 0);
    // The reader found above: the library does not look again.
    const int opened = avformat_open_input(&context, url.c_str(), reader, &settings);
    av_dict_free(&settings);
    if (opened < 0) {
        if (opened == AVERROR(EPERM)) {
            throw ToolError("input refers to other files; only the named file itself is read: " +
                                path,
                            FailureKind::NotMedia);
        }
        // What the readers say when the file ends inside the header they are reading.
        const bool cut =
            opened == AVERROR_INVALIDDATA || opened == AVERROR_EOF || opened == AVERROR(EIO);
        if (cut && (recognised || holdsMatroskaWithoutHeader(path))) {
            throw ToolError("input is a " + std::string(reader->name) +
                                " file whose header or index is missing or cut: " + path + " (" +
                                avErrorText(opened) + ")",
                            FailureKind::Damaged);
        }
        if (opened == AVERROR_INVALIDDATA) {
            throw ToolError("input is not a media file this tool can read: " + path,
                            FailureKind::NotMedia);
        }
        throw ToolError("cannot open input " + path + ": " + avErrorText(opened),
                        FailureKind::SourceUnreadable);
    }
    return NamedSource{context, recognised};
}

bool readsRawVideo(const AVInputFormat* reader) {
    return isListed(RawVideoReaders, reader->name);
}

} // namespace tool
