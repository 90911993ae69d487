// Inputs of many shapes: audio only, hand-written WAV, 5.1, odd sizes, damaged files and
// names with Chinese characters and blanks.
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

using namespace tool_test;

namespace {

// gtest builds a new fixture, and so a new m_folder member, for every test. Each test forms its
// paths as m_folder / name.
class InputVariety : public ::testing::Test {
protected:
    TempFolder m_folder;

    // Builds -i input -y, then the options, then the output path last. For example, convert(a.wav,
    // {"-ac", "1"}, b.flv) runs the tool with -i a.wav -y -ac 1 b.flv.
    ToolRun convert(const std::filesystem::path& input, const std::vector<std::string>& options,
                    const std::filesystem::path& output) {
        std::vector<std::string> arguments{"-i", input.string(), "-y"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(output.string());
        return runTool(arguments);
    }
};

// Option lists shared by several tests and passed through as written strings.
const std::vector<std::string> aviDivx{
    "-b",           "360",    "-r",  "29.97", "-s",  "640x480", "-vcodec", "mpeg4",
    "-deinterlace", "-sameq", "-ab", "48",    "-ar", "22050",   "-ac",     "2"};
const std::vector<std::string> flv{"-b",      "360",   "-r",      "25",  "-s",  "352x288",
                                   "-vcodec", "h263",  "-acodec", "mp3", "-ab", "64",
                                   "-ar",     "22050", "-ac",     "1"};
const std::vector<std::string> realMedia{"-vcodec", "rv20",  "-deinterlace", "-sameq",
                                         "-ar",     "44100", "-ac",          "2"};
const std::vector<std::string> wmv{"-vcodec", "wmv2", "-deinterlace", "-sameq", "-ac", "2"};

// The mono 22050 Hz WAV has no picture, yet both video presets must succeed and write only audio.
// aviDivx widens it to 2 channels through -ac 2, flv keeps 1, and the duration may move at most
// 0.2 s.
TEST_F(InputVariety, VideoPresetOnHandWrittenWavWritesTheAudioOnly) {
    writeWav(m_folder / "tone.wav", 22050, 1, 1.5);
    for (const auto& [options, name, channels] :
         {std::tuple{aviDivx, "tone.avi", 2}, std::tuple{flv, "tone.flv", 1}}) {
        const ToolRun run = convert(m_folder / "tone.wav", options, m_folder / name);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const MediaInfo info = probeMedia(m_folder / name);
        EXPECT_FALSE(info.video.has_value()) << name;
        ASSERT_TRUE(info.audio.has_value()) << name;
        // aviDivx names no audio codec, yet both outputs must carry MP3.
        EXPECT_EQ(info.audio->codec, AV_CODEC_ID_MP3);
        EXPECT_EQ(info.audio->sampleRate, 22050);
        EXPECT_EQ(info.audio->channels, channels);
        EXPECT_NEAR(info.durationSeconds, 1.5, 0.2);
    }
}

// 41000 Hz is not a common rate, so the final check shows -ar reaches the output unchanged.
TEST_F(InputVariety, AudioPresetOnVideoWritesTheAudioOnly) {
    ClipRecipe recipe;
    recipe.seconds = 1;
    recipe.codecArguments = {"-c:v", "mpeg4", "-c:a", "mp3"};
    makeClip(m_folder / "clip.avi", recipe);
    const ToolRun run = convert(m_folder / "clip.avi",
                                {"-f", "wav", "-acodec", "pcm_s16le", "-ar", "41000", "-ac", "2"},
                                m_folder / "clip.wav");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const MediaInfo info = probeMedia(m_folder / "clip.wav");
    EXPECT_FALSE(info.video.has_value());
    ASSERT_TRUE(info.audio.has_value());
    EXPECT_EQ(info.audio->sampleRate, 41000);
}

// A 6-channel FLAC with no video goes to MP3. The run must exit 0, print a warning: somewhere, and
// keep 48000 Hz with 2 channels.
TEST_F(InputVariety, SurroundSoundIsMixedDownForMp3) {
    ClipRecipe recipe;
    recipe.video = false;
    recipe.channels = 6;
    recipe.sampleRate = 48000;
    recipe.seconds = 1;
    recipe.codecArguments = {"-c:a", "flac"};
    makeClip(m_folder / "surround.mka", recipe);
    const ToolRun run = convert(m_folder / "surround.mka", {"-acodec", "mp3"}, m_folder / "s.mp3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("warning:"), std::string::npos) << run.output;
    const MediaInfo info = probeMedia(m_folder / "s.mp3");
    ASSERT_TRUE(info.audio.has_value());
    EXPECT_EQ(info.audio->channels, 2);
    EXPECT_EQ(info.audio->sampleRate, 48000);
}

// One 642x362 source feeds four outputs, and each Case holds the exact size the probe must report
// and whether a warning is expected. RealMedia and H.263 change the size with a warning, WMV keeps
// it silently, and -s 321x241 ends as 320x240 with a warning.
TEST_F(InputVariety, OddFrameSizesBecomeTheNearestSizeEachCodecAllows) {
    ClipRecipe recipe;
    recipe.width = 642;
    recipe.height = 362;
    recipe.seconds = 1;
    recipe.codecArguments = {"-c:v", "ffv1", "-c:a", "flac"};
    makeClip(m_folder / "odd.mkv", recipe);
    struct Case {
        std::vector<std::string> options;
        const char* name;
        int width;
        int height;
        bool warned;
    };
    const Case cases[] = {
        {realMedia, "odd.rm", 640, 360, true},
        {wmv, "odd.wmv", 642, 362, false},
        {{"-vcodec", "h263", "-b", "200"}, "odd.3gp", 704, 576, true},
        {{"-s", "321x241", "-vcodec", "wmv2"}, "small.wmv", 320, 240, true},
    };
    for (const Case& c : cases) {
        const ToolRun run = convert(m_folder / "odd.mkv", c.options, m_folder / c.name);
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        // Presence is compared with the flag both ways, so an unexpected warning fails as well.
        EXPECT_EQ(run.output.find("warning:") != std::string::npos, c.warned) << run.output;
        const MediaInfo info = probeMedia(m_folder / c.name);
        ASSERT_TRUE(info.video.has_value()) << c.name;
        EXPECT_EQ(info.video->width, c.width) << c.name;
        EXPECT_EQ(info.video->height, c.height) << c.name;
        EXPECT_EQ(info.decodeErrors, 0) << c.name;
    }
}

TEST_F(InputVariety, AspectOptionSetsTheDisplayShape) {
    ClipRecipe recipe;
    recipe.seconds = 1;
    recipe.codecArguments = {"-c:v", "mpeg4", "-c:a", "mp3"};
    makeClip(m_folder / "clip.avi", recipe);
    const ToolRun run =
        convert(m_folder / "clip.avi", {"-s", "320x240", "-aspect", "16:9", "-vcodec", "mpeg4"},
                m_folder / "wide.avi");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const MediaInfo info = probeMedia(m_folder / "wide.avi");
    ASSERT_TRUE(info.video.has_value());
    EXPECT_EQ(info.video->width, 320);
    // The probe derives the display shape from the size and the sample aspect. 320x240 shown as
    // 16:9 needs a 4:3 sample aspect, because 1280:720 reduces to 16:9, and av_cmp_q gives 0 only
    // for equal ratios.
    EXPECT_EQ(av_cmp_q(info.video->displayAspect, AVRational{16, 9}), 0);
}

TEST_F(InputVariety, ChineseNamesWithBlanksWork) {
    ClipRecipe recipe;
    recipe.seconds = 1;
    recipe.codecArguments = {"-c:v", "libx264", "-c:a", "aac"};
    const auto input = m_folder / "测试 视频 文件.mp4";
    makeClip(input, recipe);
    const auto output = m_folder / "输出 文件.flv";
    // Names with Chinese characters and spaces pass through path::string() into the arguments, and
    // the tool's output must repeat the input name byte for byte.
    const ToolRun run = convert(input, flv, output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(output));
    EXPECT_NE(run.output.find("测试 视频 文件.mp4"), std::string::npos);
    EXPECT_TRUE(probeMedia(output).video.has_value());
}

// Progress output must be line based. There may be no carriage return, the output must end in a
// newline, the first line must begin with input: and some line must contain percent=100.0.
TEST_F(InputVariety, ProgressComesInWholeLinesOfOneForm) {
    ClipRecipe recipe;
    recipe.seconds = 2;
    recipe.codecArguments = {"-c:v", "mpeg4", "-c:a", "mp3"};
    makeClip(m_folder / "clip.avi", recipe);
    const ToolRun run = convert(m_folder / "clip.avi", aviDivx, m_folder / "out.avi");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find('\r'), std::string::npos);
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.back(), '\n');
    // regex_match must cover the whole line. So progress: time=00:00:01.00 duration=00:00:02.00
    // percent=50.0 speed=3.2x passes, while speed=3x, with no decimal, fails.
    const std::regex progress(
        R"(progress: time=\d\d:\d\d:\d\d\.\d\d duration=\d\d:\d\d:\d\d\.\d\d )"
        R"(percent=\d+\.\d speed=\d+\.\dx)");
    int progressLines = 0;
    for (const std::string& line : run.lines()) {
        if (line.starts_with("progress:")) {
            ++progressLines;
            EXPECT_TRUE(std::regex_match(line, progress)) << line;
        }
    }
    EXPECT_GE(progressLines, 1);
    EXPECT_TRUE(run.lines().front().starts_with("input: ")) << run.output;
    EXPECT_NE(run.output.find("percent=100.0"), std::string::npos);
}

TEST_F(InputVariety, DiscTargetsWriteTheirClassicStreams) {
    ClipRecipe recipe;
    recipe.seconds = 1;
    recipe.codecArguments = {"-c:v", "mpeg4", "-c:a", "mp3"};
    makeClip(m_folder / "clip.avi", recipe);
    struct Case {
        const char* target;
        AVCodecID video;
        int width;
        int height;
        AVCodecID audio;
        int sampleRate;
    };
    const Case cases[] = {
        {"pal-vcd", AV_CODEC_ID_MPEG1VIDEO, 352, 288, AV_CODEC_ID_MP2, 44100},
        {"ntsc-svcd", AV_CODEC_ID_MPEG2VIDEO, 480, 480, AV_CODEC_ID_MP2, 44100},
        {"dvd", AV_CODEC_ID_MPEG2VIDEO, 720, 576, AV_CODEC_ID_AC3, 48000},
    };
    for (const Case& c : cases) {
        const auto output = m_folder / (std::string(c.target) + ".mpg");
        const ToolRun run = convert(m_folder / "clip.avi", {"-target", c.target}, output);
        ASSERT_EQ(run.exitCode, 0) << c.target << "\n" << run.output;
        const MediaInfo info = probeMedia(output);
        ASSERT_TRUE(info.video.has_value() && info.audio.has_value()) << c.target;
        EXPECT_EQ(info.video->codec, c.video) << c.target;
        EXPECT_EQ(info.video->width, c.width) << c.target;
        EXPECT_EQ(info.video->height, c.height) << c.target;
        EXPECT_EQ(info.audio->codec, c.audio) << c.target;
        EXPECT_EQ(info.audio->sampleRate, c.sampleRate) << c.target;
        EXPECT_EQ(info.decodeErrors, 0) << c.target;
    }
}

// -output_ts_offset 1 starts the second part at one second, so the joined timestamps keep rising.
// The WMV must keep the first part's 320x240 and hold at least 45 of the 50 pictures (2 s at 25
// fps).
TEST_F(InputVariety, PictureSizeChangingMidwayKeepsTheOutputSize) {
    // Two transport streams back to back: 320x240 for a second, then 640x360.
    runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-c:v",
               "mpeg2video", "-f", "mpegts", (m_folder / "first.ts").string()});
    runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=1", "-c:v",
               "mpeg2video", "-output_ts_offset", "1", "-f", "mpegts",
               (m_folder / "second.ts").string()});
    joinFiles(m_folder / "joined.ts", {m_folder / "first.ts", m_folder / "second.ts"});
    const ToolRun run = convert(m_folder / "joined.ts", wmv, m_folder / "joined.wmv");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const MediaInfo info = probeMedia(m_folder / "joined.wmv");
    ASSERT_TRUE(info.video.has_value());
    EXPECT_EQ(info.video->width, 320);
    EXPECT_EQ(info.video->height, 240);
    EXPECT_GE(info.video->decodedFrames, 45);
    EXPECT_EQ(info.decodeErrors, 0);
}

// Half of a 2-second stream is cut off and 4000 junk bytes overwrite it a quarter of the way in.
// For example, size 400000 leaves 200000 bytes, with junk at 100000 to 103999. The run must still
// keep more than 5 pictures and end before 1.8 s.
TEST_F(InputVariety, TruncatedInputConvertsWhatDecodes) {
    ClipRecipe recipe;
    recipe.seconds = 2;
    recipe.codecArguments = {"-c:v", "mpeg2video", "-c:a", "mp2"};
    makeClip(m_folder / "whole.ts", recipe);
    const auto size = std::filesystem::file_size(m_folder / "whole.ts");
    std::filesystem::copy_file(m_folder / "whole.ts", m_folder / "cut.ts");
    std::filesystem::resize_file(m_folder / "cut.ts", size / 2);
    // Garbage in the middle of what is left.
    {
        std::fstream file(m_folder / "cut.ts", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(size / 4));
        const std::string junk(4000, '\x5a');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    const ToolRun run = convert(m_folder / "cut.ts", aviDivx, m_folder / "cut.avi");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const MediaInfo info = probeMedia(m_folder / "cut.avi");
    ASSERT_TRUE(info.video.has_value());
    EXPECT_GT(info.video->decodedFrames, 5);
    EXPECT_LT(info.durationSeconds, 1.8);
}

} // namespace
