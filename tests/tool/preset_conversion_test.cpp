// Each of the window's presets, exactly as the engine sends it, turns a small clip into a file
// of the named kind that opens and plays through with libavformat and libavcodec.
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tool_test;

namespace {

// One row per preset. The options text is split on whitespace into separate arguments, and the
// other fields are what probeMedia must report for the result. The width, height and frameRate
// fields are read only when videoCodec is not AV_CODEC_ID_NONE.
struct PresetCase {
    const char* name;
    const char* extension;
    const char* options;
    const char* format;   // libavformat's demuxer name for the result
    AVCodecID videoCodec; // AV_CODEC_ID_NONE: no video expected
    int width;
    int height;
    // The expected stream rate, matched within 1 percent. For example, "-r 29.97" is held as
    // 30000/1001, and the decoded rate must fall within about 0.3 of it.
    AVRational frameRate;
    AVCodecID audioCodec;
    // The expected sample rate, which also sets the expected decoded sample count. For example,
    // 22050 over the 2-second clip gives 44100 samples, accepted within 3307.5.
    int sampleRate;
    int channels;
};

// The single name libavformat's ISO base media demuxer reports, so the .mov, .3gp and .3g2 results
// all compare against this one string.
constexpr const char* isoFamily = "mov,mp4,m4a,3gp,3g2,mj2";
// The rate that "-r 29.97" is checked against. av_q2d gives about 29.97, so about 59.94 decoded
// frames are expected in 2 seconds, give or take 3.
constexpr AVRational ntsc{30000, 1001};
// Presets that pass no -r keep the source clip's 25 frames per second.
constexpr AVRational sourceRate{25, 1};
// Filler rate for audio-only rows. It is never read, because those rows take the branch that
// expects no video stream.
constexpr AVRational none{0, 1};

// The source clip: 320x240 at 25 frames per second, stereo 44.1 kHz, 2 seconds.
const PresetCase presets[] = {
    {"FLV",
     ".flv",
     "-b 360 -r 25 -s 352x288 -vcodec h263 -acodec mp3 -ab 64 -ar 22050 -ac 1",
     "flv",
     AV_CODEC_ID_FLV1,
     352,
     288,
     {25, 1},
     AV_CODEC_ID_MP3,
     22050,
     1},
    {"MpegMaxCompatible", ".mpg", "-r 29.97 -vcodec mpeg1video -deinterlace -sameq -ar 44100 -ac 2",
     "mpeg", AV_CODEC_ID_MPEG1VIDEO, 320, 240, ntsc, AV_CODEC_ID_MP2, 44100, 2},
    {"MpegBestQuality", ".mpg", "-r 29.97 -vcodec mpeg1video -deinterlace -sameq -ac 2", "mpeg",
     AV_CODEC_ID_MPEG1VIDEO, 320, 240, ntsc, AV_CODEC_ID_MP2, 44100, 2},
    {"WmvCompatible", ".wmv", "-vcodec wmv2 -deinterlace -sameq -ar 44100 -ac 2", "asf",
     AV_CODEC_ID_WMV2, 320, 240, sourceRate, AV_CODEC_ID_WMAV2, 44100, 2},
    {"WmvBestQuality", ".wmv", "-vcodec wmv2 -deinterlace -sameq -ac 2", "asf", AV_CODEC_ID_WMV2,
     320, 240, sourceRate, AV_CODEC_ID_WMAV2, 44100, 2},
    {"RealMedia", ".rm", "-vcodec rv20 -deinterlace -sameq -ar 44100 -ac 2", "rm", AV_CODEC_ID_RV20,
     320, 240, sourceRate, AV_CODEC_ID_AC3, 44100, 2},
    {"AviDivxCompatible", ".avi",
     "-b 360 -r 29.97 -s 640x480 -vcodec mpeg4 -deinterlace -sameq -ab 48 -ar 22050 -ac 2", "avi",
     AV_CODEC_ID_MPEG4, 640, 480, ntsc, AV_CODEC_ID_MP3, 22050, 2},
    {"AviDivxBestQuality", ".avi",
     "-b 360 -r 29.97 -s 640x480 -vcodec mpeg4 -deinterlace -sameq -ac 2", "avi", AV_CODEC_ID_MPEG4,
     640, 480, ntsc, AV_CODEC_ID_MP3, 44100, 2},
    {"AviXvidCompatible", ".avi",
     "-b 360 -r 29.97 -s 640x480 -vcodec xvid -deinterlace -sameq -ab 48 -ar 22050 -ac 2", "avi",
     AV_CODEC_ID_MPEG4, 640, 480, ntsc, AV_CODEC_ID_MP3, 22050, 2},
    {"AviXvidBestQuality", ".avi",
     "-b 360 -r 29.97 -s 640x480 -vcodec xvid -deinterlace -sameq -ac 2", "avi", AV_CODEC_ID_MPEG4,
     640, 480, ntsc, AV_CODEC_ID_MP3, 44100, 2},
    {"QuickTimeMov", ".mov",
     "-b 360 -r 29.97 -s 320x240 -deinterlace -sameq -acodec aac -ab 48 -ar 44100 -ac 2", isoFamily,
     AV_CODEC_ID_H264, 320, 240, ntsc, AV_CODEC_ID_AAC, 44100, 2},
    {"PspNormal", ".avi",
     "-b 512 -r 29.97 -s 368x208 -vcodec xvid -acodec aac -ab 64 -ar 24000 -ac 2", "avi",
     AV_CODEC_ID_MPEG4, 368, 208, ntsc, AV_CODEC_ID_AAC, 24000, 2},
    {"PspExcellent", ".avi",
     "-b 768 -r 29.97 -s 368x208 -vcodec xvid -acodec aac -ab 64 -ar 24000 -ac 2", "avi",
     AV_CODEC_ID_MPEG4, 368, 208, ntsc, AV_CODEC_ID_AAC, 24000, 2},
    {"PspMinimal", ".avi",
     "-b 216 -r 29.97 -s 160x112 -vcodec xvid -acodec aac -ab 64 -ar 24000 -ac 2", "avi",
     AV_CODEC_ID_MPEG4, 160, 112, ntsc, AV_CODEC_ID_AAC, 24000, 2},
    {"PspAvc", ".avi",
     "-b 400 -r 29.97 -s 368x208 -vcodec h264 -bufsize 128 -g 250 -qscale 25 -maxrate 1500 "
     "-acodec aac -ab 128 -ar 48000 -ac 2",
     "avi", AV_CODEC_ID_H264, 368, 208, ntsc, AV_CODEC_ID_AAC, 48000, 2},
    {"ZuneMpeg4", ".avi",
     "-b 1500 -r 29.97 -s 320x240 -vcodec mpeg4 -acodec aac -ab 128 -ar 48000 -ac 2", "avi",
     AV_CODEC_ID_MPEG4, 320, 240, ntsc, AV_CODEC_ID_AAC, 48000, 2},
    {"ZuneAvc", ".avi",
     "-b 1500 -r 29.97 -s 320x240 -vcodec h264 -bufsize 128 -g 250 -qscale 25 -maxrate 1500 "
     "-acodec aac -ab 64 -ar 48000 -ac 2",
     "avi", AV_CODEC_ID_H264, 320, 240, ntsc, AV_CODEC_ID_AAC, 48000, 2},
    {"ZuneWmv", ".wmv",
     "-b 1500 -r 29.97 -s 320x240 -vcodec wmv2 -acodec mp3 -ab 128 -ar 48000 -ac 2", "asf",
     AV_CODEC_ID_WMV2, 320, 240, ntsc, AV_CODEC_ID_MP3, 48000, 2},
    {"ThreeGp",
     ".3gp",
     "-b 120 -r 11 -s 176x144 -vcodec h263 -bt 60 -acodec amr_nb -ab 48 -ar 8000 -ac 1",
     isoFamily,
     AV_CODEC_ID_H263,
     176,
     144,
     {11, 1},
     AV_CODEC_ID_AMR_NB,
     8000,
     1},
    {"ThreeG2",
     ".3g2",
     "-b 120 -r 11 -s 176x144 -vcodec mpeg4 -bt 60 -acodec amr_nb -ab 48 -ar 8000 -ac 1",
     isoFamily,
     AV_CODEC_ID_MPEG4,
     176,
     144,
     {11, 1},
     AV_CODEC_ID_AMR_NB,
     8000,
     1},
    {"IPhone", ".mpg",
     "-b 1200 -s 320x240 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 80 -ar 44100 -ac 2", "mpeg",
     AV_CODEC_ID_MPEG4, 320, 240, sourceRate, AV_CODEC_ID_MP2, 44100, 2},
    {"IPod320", ".mpg",
     "-b 512 -s 320x240 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 64 -ar 44100 -ac 2", "mpeg",
     AV_CODEC_ID_MPEG4, 320, 240, sourceRate, AV_CODEC_ID_MP2, 44100, 2},
    {"IPod640", ".mpg",
     "-b 1200 -s 640x480 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 80 -ar 44100 -ac 2", "mpeg",
     AV_CODEC_ID_MPEG4, 640, 480, sourceRate, AV_CODEC_ID_MP2, 44100, 2},
    {"IPodNano", ".mp3", "-acodec mp3", "mp3", AV_CODEC_ID_NONE, 0, 0, none, AV_CODEC_ID_MP3, 44100,
     2},
    {"IPodMini", ".mp3", "-acodec mp3", "mp3", AV_CODEC_ID_NONE, 0, 0, none, AV_CODEC_ID_MP3, 44100,
     2},
    {"IPodShuffle", ".mp3", "-acodec mp3", "mp3", AV_CODEC_ID_NONE, 0, 0, none, AV_CODEC_ID_MP3,
     44100, 2},
    {"Mp3At128", ".mp3", "-f mp3 -acodec mp3 -ab 128 -ar 44100 -ac 2", "mp3", AV_CODEC_ID_NONE, 0,
     0, none, AV_CODEC_ID_MP3, 44100, 2},
    {"Mp3At320", ".mp3", "-f mp3 -acodec mp3 -ab 320 -ar 44100 -ac 2", "mp3", AV_CODEC_ID_NONE, 0,
     0, none, AV_CODEC_ID_MP3, 44100, 2},
    {"Wave", ".wav", "-f wav -acodec pcm_s16le -ab 128 -ar 41000 -ac 2", "wav", AV_CODEC_ID_NONE, 0,
     0, none, AV_CODEC_ID_PCM_S16LE, 41000, 2},
    {"CustomFormat", ".avi", "-b 360 -r 29.97 -s 640x480 -vcodec xvid -deinterlace -sameq -ac 2",
     "avi", AV_CODEC_ID_MPEG4, 640, 480, ntsc, AV_CODEC_ID_MP3, 44100, 2},
};

// The source clip's length. The result's duration is checked against it within 0.35 s, and the
// expected frame and sample counts are derived from it.
constexpr double clipSeconds = 2.0;

// Splits on runs of whitespace, as istringstream's >> does. Doubled spaces and the space at the
// joint of two string literals therefore yield no empty words, and empty text yields an empty
// vector. Quoted values with spaces would be split apart.
std::vector<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> result;
    for (std::string word; stream >> word;) {
        result.push_back(word);
    }
    return result;
}

// The source clip is made once for the whole suite and shared by every preset. Each preset writes
// its own file named after the preset, so the rows do not overwrite one another in the shared
// folder.
class PresetConversion : public ::testing::TestWithParam<PresetCase> {
protected:
    // Runs before the first preset. It encodes clip.mp4 with libx264 and aac, which every row then
    // converts.
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        ClipRecipe recipe;
        recipe.codecArguments = {"-c:v", "libx264", "-c:a", "aac"};
        makeClip(s_folder->path() / "clip.mp4", recipe);
    }
    // Pointer is reset to null after deletion, so a later use fails on null rather than on freed
    // memory.
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    static TempFolder* s_folder;
};

TempFolder* PresetConversion::s_folder = nullptr;

TEST_P(PresetConversion, WritesAPlayableFileOfTheNamedKind) {
    const PresetCase& preset = GetParam();
    // The file name comes from the preset name, not only the extension, because many rows share
    // .avi, .mpg or .mp3.
    const auto destination = s_folder->path() / (std::string(preset.name) + preset.extension);
    // The engine's order: -i "SRC", -y, the preset's options, then the destination.
    std::vector<std::string> arguments{"-i", (s_folder->path() / "clip.mp4").string(), "-y"};
    for (const std::string& word : words(preset.options)) {
        arguments.push_back(word);
    }
    arguments.push_back(destination.string());

    const ToolRun run = runTool(arguments);
    // ASSERT stops this row on failure, since the checks on the file below would only repeat the
    // same failure; the tool's output is printed with it.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Looks at the whole shared folder, so a part file left by any earlier preset also fails this
    // row.
    EXPECT_TRUE(partFiles(s_folder->path()).empty());
    // The last line of output must start with "done:".
    EXPECT_TRUE(run.lastLine().starts_with("done:")) << run.output;

    const MediaInfo info = probeMedia(destination);
    EXPECT_EQ(info.format, preset.format);
    EXPECT_EQ(info.decodeErrors, 0);
    EXPECT_NEAR(info.durationSeconds, clipSeconds, 0.35);
    // Audio-only rows must produce no video stream at all.
    if (preset.videoCodec == AV_CODEC_ID_NONE) {
        EXPECT_FALSE(info.video.has_value());
    } else {
        ASSERT_TRUE(info.video.has_value());
        EXPECT_EQ(info.video->codec, preset.videoCodec);
        EXPECT_EQ(info.video->width, preset.width);
        EXPECT_EQ(info.video->height, preset.height);
        // Worked example for ThreeGp: the rate is 11, so the allowed rate error is 0.11 and 22 ± 3
        // decoded frames are expected.
        const double rate = av_q2d(preset.frameRate);
        EXPECT_NEAR(av_q2d(info.video->frameRate), rate, rate * 0.01);
        EXPECT_NEAR(info.video->decodedFrames, rate * clipSeconds, 3);
        // Square pixels everywhere: the source is square and -s or -aspect 4:3 keep it so.
        AVRational shape{};
        // Reduces the frame size to lowest terms: 352x288 becomes 11/9, 368x208 becomes 23/13, and
        // 640x480 becomes 4/3. The reported display aspect must equal it exactly, since av_cmp_q
        // returns 0 only for equal values.
        av_reduce(&shape.num, &shape.den, preset.width, preset.height, 1 << 16);
        EXPECT_EQ(av_cmp_q(info.video->displayAspect, shape), 0);
    }
    // Every row, video or not, must produce an audio stream.
    ASSERT_TRUE(info.audio.has_value());
    EXPECT_EQ(info.audio->codec, preset.audioCodec);
    EXPECT_EQ(info.audio->sampleRate, preset.sampleRate);
    EXPECT_EQ(info.audio->channels, preset.channels);
    // Decoded samples must be within 15 percent of two seconds' worth. For example, Wave at 41000
    // Hz expects 82000 samples, give or take 6150.
    EXPECT_NEAR(static_cast<double>(info.audio->decodedSamples), preset.sampleRate * clipSeconds,
                preset.sampleRate * 0.15);
}

// Each row is named after its preset name. These names use only letters and digits and are all
// distinct, as gtest needs for parameter names.
INSTANTIATE_TEST_SUITE_P(AllPresets, PresetConversion, ::testing::ValuesIn(presets),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
