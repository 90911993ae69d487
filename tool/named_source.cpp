#include "named_source.h"

#include "tool_error.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace tool {
namespace {

// Readers whose input is a list of other files or places.
constexpr std::array<std::string_view, 6> ListReaders{"hls", "dash", "concat",
                                                      "imf", "sdp",  "rtsp"};

bool readsAList(const char* name) {
    return std::find(ListReaders.begin(), ListReaders.end(), std::string_view(name)) !=
           ListReaders.end();
}

// Every reader but those, as the library's comma-separated list.
const std::string& allowedReaders() {
    static const std::string list = [] {
        std::string names;
        void* position = nullptr;
        while (const AVInputFormat* format = av_demuxer_iterate(&position)) {
            if (!readsAList(format->name)) {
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

// The first look at the file, as the library takes it, so that a list is named as such
// before any reader starts on it.
const AVInputFormat* firstGuess(const std::string& path) {
    std::vector<unsigned char> start(64 * 1024 + AVPROBE_PADDING_SIZE, 0);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(start.data()), 64 * 1024);
    AVProbeData probe{};
    probe.filename = path.c_str();
    probe.buf = start.data();
    probe.buf_size = static_cast<int>(in.gcount());
    int score = 0;
    return av_probe_input_format3(&probe, 1, &score);
}

} // namespace

AVFormatContext* openNamedSource(const std::string& path) {
    if (const AVInputFormat* guess = firstGuess(path);
        guess != nullptr && readsAList(guess->name)) {
        throw ToolError("input is a playlist or a list of other files (" +
                            std::string(guess->name) +
                            "); only the named file itself is read: " + path,
                        FailureKind::NotMedia);
    }
    AVFormatContext* context = avformat_alloc_context();
    if (context == nullptr) {
        throw ToolError("out of memory");
    }
    libraryOpen.store(context->io_open);
    context->io_open = openOnlyTheSource;
    AVDictionary* settings = nullptr;
    // Only local files: a source name must never reach the network or another protocol.
    av_dict_set(&settings, "protocol_whitelist", "file", 0);
    av_dict_set(&settings, "format_whitelist", allowedReaders().c_str(), 0);
    // A picture's name is the name of one file, never a pattern for several.
    av_dict_set(&settings, "pattern_type", "none", 0);
    // "file:" keeps a name with a colon from being read as a protocol.
    const int opened = avformat_open_input(&context, ("file:" + path).c_str(), nullptr, &settings);
    av_dict_free(&settings);
    if (opened < 0) {
        if (opened == AVERROR_INVALIDDATA) {
            throw ToolError("input is not a media file this tool can read: " + path,
                            FailureKind::NotMedia);
        }
        if (opened == AVERROR(EPERM)) {
            throw ToolError("input refers to other files; only the named file itself is read: " +
                                path,
                            FailureKind::NotMedia);
        }
        throw ToolError("cannot open input " + path + ": " + avErrorText(opened),
                        FailureKind::SourceUnreadable);
    }
    return context;
}

} // namespace tool
