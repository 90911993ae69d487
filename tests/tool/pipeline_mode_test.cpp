// The threaded pipeline writes the same packets as the sequential one, and a failure at any
// stage, in either mode, ends the run with one "error:" line and nothing left behind.
#include "media_maker.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

extern "C" {
#include <libavformat/avformat.h>
}

using namespace tool_test;

namespace {

// Sets an environment variable for the tools started while it lives.
class ScopedVariable {
public:
    // The third argument 1 replaces any value already set; the destructor then removes the
    // variable outright rather than bringing an earlier value back.
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { ::unsetenv(m_name); }
    // Copying is deleted so that only one object owns the name and unsets it; a copy would unset
    // the variable when the first of the two died.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* m_name;
};

// One packet reduced to a hash of its payload, its size, its timestamps and its key flag, so two
// files can be compared packet by packet without holding their bytes. The defaulted == compares
// every field, so two payloads that differ but share a hash and timing would still compare equal.
struct PacketRecord {
    std::size_t dataHash;
    int size;
    int64_t pts;
    int64_t dts;
    int64_t duration;
    bool key;
    bool operator==(const PacketRecord&) const = default;
};

// Lets gtest print records when a vector comparison fails; the hash is left out because it means
// nothing to a reader.
std::ostream& operator<<(std::ostream& out, const PacketRecord& packet) {
    return out << "{size " << packet.size << " pts " << packet.pts << " dts " << packet.dts
               << " duration " << packet.duration << (packet.key ? " key" : "") << "}";
}

// The packets of every stream of a file, in the order the file holds them.
std::map<int, std::vector<PacketRecord>> streamPackets(const std::filesystem::path& path) {
    // Starts as null so avformat_open_input allocates the context itself; a file that cannot be
    // opened throws instead of giving back an empty map.
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::map<int, std::vector<PacketRecord>> packets;
    AVPacket* packet = av_packet_alloc();
    // A negative result means either end of file or a read error, and both end the loop, so a
    // damaged file yields shorter lists rather than an exception.
    while (av_read_frame(context, packet) >= 0) {
        // The view points into the packet's buffer, so the hash has to be taken before
        // av_packet_unref releases that buffer.
        const std::string_view data(reinterpret_cast<const char*>(packet->data),
                                    static_cast<std::size_t>(packet->size));
        // operator[] creates the vector on a stream's first packet, so a stream that has no
        // packets never appears in the map and changes its size.
        packets[packet->stream_index].push_back(
            PacketRecord{std::hash<std::string_view>{}(data), packet->size, packet->pts,
                         packet->dts, packet->duration, (packet->flags & AV_PKT_FLAG_KEY) != 0});
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&context);
    return packets;
}

// Splits only on whitespace with no quoting, so an option value in the tables can never hold a
// space.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

class PipelineModes : public ::testing::Test {
protected:
    // Inputs are built once for the whole suite: a two-second clip with picture and sound, the
    // same clip without sound, and a transport stream whose picture size changes halfway through.
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        ClipRecipe clip;
        clip.seconds = 2;
        clip.codecArguments = {"-c:v", "libx264", "-c:a", "aac"};
        makeClip(s_folder->path() / "clip.mp4", clip);
        ClipRecipe silent = clip;
        silent.audio = false;
        makeClip(s_folder->path() / "silent.mp4", silent);
        // Two transport streams back to back: 320x240 for a second, then 640x360.
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-c:v",
                   "mpeg2video", "-f", "mpegts", (s_folder->path() / "first.ts").string()});
        // The one-second offset makes the second part's timestamps follow on from the first
        // part's, so the joined stream runs forward in time instead of starting again at zero.
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=1", "-c:v",
                   "mpeg2video", "-output_ts_offset", "1", "-f", "mpegts",
                   (s_folder->path() / "second.ts").string()});
        // The two transport streams are joined byte for byte, so the tool reads them as one stream
        // that switches from 320x240 to 640x360 after the first second.
        std::ofstream joined(s_folder->path() / "resized.ts", std::ios::binary);
        for (const char* part : {"first.ts", "second.ts"}) {
            std::ifstream in(s_folder->path() / part, std::ios::binary);
            joined << in.rdbuf();
        }
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    static ToolRun convert(const std::string& input, const std::string& options,
                           const std::filesystem::path& output) {
        // The order is always -i input, then -y, then the option words, with the output path last.
        std::vector<std::string> arguments{"-i", (s_folder->path() / input).string(), "-y"};
        for (const std::string& word : words(options)) {
            arguments.push_back(word);
        }
        arguments.push_back(output.string());
        return runTool(arguments);
    }

    static TempFolder* s_folder;
};

TempFolder* PipelineModes::s_folder = nullptr;

struct IdentityCase {
    const char* name;
    const char* input;
    const char* extension;
    const char* options;
    std::size_t streams;
};

// streams is the number of streams the sequential output must hold; the test checks it before it
// compares any packets.
const IdentityCase identityCases[] = {
    {"AviDivx", "clip.mp4", ".avi",
     "-b 360 -r 29.97 -s 640x480 -vcodec mpeg4 -deinterlace -sameq -ab 48 -ar 22050 -ac 2", 2},
    {"Flv", "clip.mp4", ".flv",
     "-b 360 -r 25 -s 352x288 -vcodec h263 -acodec mp3 -ab 64 -ar 22050 -ac 1", 2},
    {"Wmv", "clip.mp4", ".wmv", "-vcodec wmv2 -deinterlace -sameq -ar 44100 -ac 2", 2},
    {"RealMedia", "clip.mp4", ".rm", "-vcodec rv20 -deinterlace -sameq -ar 44100 -ac 2", 2},
    // x264's threaded rate control under a bit rate differs from run to run even in one mode;
    // at a constant quality it is repeatable.
    {"H264ConstantQuality", "clip.mp4", ".mov", "-r 29.97 -vcodec h264 -sameq -acodec aac", 2},
    {"ThreeGp", "clip.mp4", ".3gp",
     "-b 120 -r 11 -s 176x144 -vcodec h263 -bt 60 -acodec amr_nb -ab 48 -ar 8000 -ac 1", 2},
    {"MpegVideoOnly", "silent.mp4", ".mpg",
     "-r 29.97 -vcodec mpeg1video -deinterlace -sameq -ar 44100 -ac 2", 1},
    {"Mp3AudioOnly", "clip.mp4", ".mp3", "-f mp3 -acodec mp3 -ab 128 -ar 44100 -ac 2", 1},
    {"WaveAudioOnly", "clip.mp4", ".wav", "-f wav -acodec pcm_s16le -ab 128 -ar 41000 -ac 2", 1},
    {"PictureSizeChanges", "resized.ts", ".wmv", "-vcodec wmv2 -deinterlace -sameq -ac 2", 1},
};

class SameOutput : public PipelineModes, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(SameOutput, ThreadedAndSequentialWriteTheSamePacketsPerStream) {
    const IdentityCase& test = GetParam();
    const auto threaded =
        s_folder->path() / (std::string(test.name) + "-threaded" + test.extension);
    const auto sequential =
        s_folder->path() / (std::string(test.name) + "-sequential" + test.extension);
    // The threaded run goes first with the variable unset; the sequential run sits in its own
    // scope, so the variable is removed again before anything is compared.
    const ToolRun threadedRun = convert(test.input, test.options, threaded);
    ASSERT_EQ(threadedRun.exitCode, 0) << "signal " << threadedRun.signal << "\n"
                                       << threadedRun.output;
    {
        ScopedVariable mode("BREVOX_PIPELINE", "sequential");
        const ToolRun sequentialRun = convert(test.input, test.options, sequential);
        ASSERT_EQ(sequentialRun.exitCode, 0) << sequentialRun.output;
    }
    // The sequential file is taken as the reference, and the threaded file must match it stream by
    // stream, packet by packet.
    const auto expected = streamPackets(sequential);
    const auto actual = streamPackets(threaded);
    ASSERT_EQ(expected.size(), test.streams);
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [stream, packets] : expected) {
        ASSERT_TRUE(actual.count(stream)) << "stream " << stream;
        // With more than five packets in each stream, a match cannot come from two files that are
        // both nearly empty.
        EXPECT_GT(packets.size(), 5u) << "stream " << stream;
        EXPECT_EQ(actual.at(stream), packets) << "stream " << stream;
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, SameOutput, ::testing::ValuesIn(identityCases),
                         [](const auto& param) { return std::string(param.param.name); });

// stage is both the value given to BREVOX_PIPELINE_FAULT and the word the test expects in the
// error line; mode picks the pipeline through BREVOX_PIPELINE.
struct FaultCase {
    const char* name;
    const char* stage;
    const char* mode;
    const char* extension;
    const char* options;
};

// Picture and sound each have their own layout of threads; sound alone has another.
constexpr const char* pictureAndSound =
    "-b 360 -r 29.97 -s 640x480 -vcodec mpeg4 -ab 48 -ar 22050 -ac 2";
constexpr const char* soundAlone = "-f mp3 -acodec mp3 -ab 128 -ar 22050 -ac 2";

const FaultCase faultCases[] = {
    {"DemuxThreaded", "demux", "threaded", ".avi", pictureAndSound},
    {"DecodeThreaded", "decode", "threaded", ".avi", pictureAndSound},
    {"FilterThreaded", "filter", "threaded", ".avi", pictureAndSound},
    {"EncodeThreaded", "encode", "threaded", ".avi", pictureAndSound},
    {"MuxThreaded", "mux", "threaded", ".avi", pictureAndSound},
    {"DemuxSequential", "demux", "sequential", ".avi", pictureAndSound},
    {"DecodeSequential", "decode", "sequential", ".avi", pictureAndSound},
    {"FilterSequential", "filter", "sequential", ".avi", pictureAndSound},
    {"EncodeSequential", "encode", "sequential", ".avi", pictureAndSound},
    {"MuxSequential", "mux", "sequential", ".avi", pictureAndSound},
    {"SoundAloneDecodeThreaded", "decode", "threaded", ".mp3", soundAlone},
    {"SoundAloneFilterThreaded", "filter", "threaded", ".mp3", soundAlone},
    {"SoundAloneEncodeThreaded", "encode", "threaded", ".mp3", soundAlone},
    {"SoundAloneMuxThreaded", "mux", "threaded", ".mp3", soundAlone},
};

class StageFault : public PipelineModes, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(StageFault, EndsWithOneErrorLineAndNoFiles) {
    const FaultCase& test = GetParam();
    // Both variables stay set until the end of the test body, which covers the single conversion.
    ScopedVariable fault("BREVOX_PIPELINE_FAULT", test.stage);
    ScopedVariable mode("BREVOX_PIPELINE", test.mode);
    TempFolder output;
    const ToolRun run =
        convert("clip.mp4", test.options, output / (std::string("out") + test.extension));
    // Exactly 1 is expected, not just any nonzero code. Counting lines that begin with "error:"
    // shows that a fault does not produce a second error report from another stage.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.lastLine(), std::string("error: injected fault in the ") + test.stage + " stage")
        << run.output;
    int errorLines = 0;
    for (const std::string& line : run.lines()) {
        errorLines += line.starts_with("error:") ? 1 : 0;
    }
    EXPECT_EQ(errorLines, 1) << run.output;
    // The output folder starts out empty, so an empty folder at the end means neither the
    // destination nor any temporary file was left behind.
    EXPECT_TRUE(std::filesystem::is_empty(output.path()));
}

INSTANTIATE_TEST_SUITE_P(EachStage, StageFault, ::testing::ValuesIn(faultCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
