// What the planner makes of a preset for a given input: the substitutions a container or an
// encoder forces, each announced by one warning.
#include "plan/command_line.h"
#include "plan/output_plan.h"
#include "report/tool_error.h"

#include <gtest/gtest.h>

using tool::InputSummary;
using tool::OutputPlan;

namespace {

// Fields are width, height, frame rate and pixel aspect, so the default is a 640x480 picture at 25
// frames a second with square pixels. The audio is 48 kHz stereo.
InputSummary videoWithStereo(int width = 640, int height = 480) {
    InputSummary input;
    input.video = tool::VideoSource{width, height, {25, 1}, {1, 1}};
    input.audio = tool::AudioSource{48000, 2};
    return input;
}

// Parses and plans in one step. A ToolError from either stage reaches the test, as the
// EXPECT_THROW checks below rely on.
OutputPlan plan(const std::vector<std::string>& arguments, const InputSummary& input) {
    return tool::planOutput(tool::parseCommandLine(arguments), input);
}

// Matches by substring, so tests check a telling fragment rather than the whole text of a warning.
bool warned(const OutputPlan& result, const std::string& part) {
    for (const std::string& warning : result.warnings) {
        if (warning.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The 48 kHz source sound has to change to 44100 Hz for FLV, which is why two warnings are
// expected.
TEST(OutputPlan, H263InFlvBecomesTheFlvFlavour) {
    const auto result =
        plan({"-i", "a", "-vcodec", "h263", "-s", "352x288", "b.flv"}, videoWithStereo());
    EXPECT_EQ(result.video->encoder->id, AV_CODEC_ID_FLV1);
    EXPECT_EQ(result.warnings.size(), 2u); // the flavour, and MP3's 48 kHz in FLV
    EXPECT_TRUE(warned(result, "FLV"));
    EXPECT_EQ(result.audio->sampleRate, 44100);
}

// -ab is taken in kbit/s: 80 becomes 80000 and is kept when AAC is replaced by MP2.
TEST(OutputPlan, AacInAProgramStreamBecomesLayerTwo) {
    const auto result = plan(
        {"-i", "a", "-vcodec", "mpeg4", "-acodec", "aac", "-ab", "80", "b.mpg"}, videoWithStereo());
    EXPECT_EQ(result.audio->encoder->id, AV_CODEC_ID_MP2);
    EXPECT_EQ(result.audio->bitRate, 80000);
    EXPECT_TRUE(warned(result, "MP2"));
}

// 100 kbit/s is not an allowed layer-2 rate, so 96 kbit/s, the nearest one, is planned and the
// warning quotes the asked 100.
TEST(OutputPlan, Layer2BitRateBecomesTheNearestAllowed) {
    const auto result =
        plan({"-i", "a", "-acodec", "mp2", "-ab", "100", "b.mpg"}, videoWithStereo());
    EXPECT_EQ(result.audio->bitRate, 96000);
    EXPECT_TRUE(warned(result, "100"));
}

TEST(OutputPlan, FrameSizesFollowEachCodecsRules) {
    struct Case {
        const char* codec;
        const char* extension;
        int width;
        int height;
    };
    const Case cases[] = {
        {"h263", "b.3gp", 704, 576},  {"rv20", "b.rm", 640, 360},  {"wmv2", "b.wmv", 642, 362},
        {"mpeg4", "b.avi", 642, 362}, {"h264", "b.avi", 642, 362},
    };
    for (const Case& c : cases) {
        const auto result =
            plan({"-i", "a", "-vcodec", c.codec, c.extension}, videoWithStereo(642, 362));
        EXPECT_EQ(result.video->width, c.width) << c.codec;
        EXPECT_EQ(result.video->height, c.height) << c.codec;
    }
    // An asked 321x241 is trimmed to the even 320x240, and the warning names the new size.
    const auto odd =
        plan({"-i", "a", "-s", "321x241", "-vcodec", "mpeg4", "b.avi"}, videoWithStereo());
    EXPECT_EQ(odd.video->width, 320);
    EXPECT_EQ(odd.video->height, 240);
    EXPECT_TRUE(warned(odd, "320x240"));
}

// The buffer must fit within 64 KiB expressed in bits (524288). With no -acodec, the sound is
// planned as AC3.
TEST(OutputPlan, RealMediaKeepsFramesBelowItsPacketLimit) {
    const auto result =
        plan({"-i", "a", "-vcodec", "rv20", "-sameq", "b.rm"}, videoWithStereo(1920, 1080));
    EXPECT_LE(result.video->bufferSize, 64 * 1024 * 8);
    EXPECT_GT(result.video->bufferSize, 0);
    EXPECT_LE(result.video->width, 720);
    EXPECT_EQ(result.video->width % 4, 0);
    EXPECT_EQ(result.video->height % 4, 0);
    EXPECT_EQ(result.audio->encoder->id, AV_CODEC_ID_AC3);
}

// 29.97 snaps silently to 30000/1001. 11 lies below every MPEG-1 rate, so the lowest, 24000/1001,
// is taken with a warning.
TEST(OutputPlan, MpegOneSnapsToAStandardRate) {
    const auto result =
        plan({"-i", "a", "-vcodec", "mpeg1video", "-r", "29.97", "b.mpg"}, videoWithStereo());
    EXPECT_EQ(av_cmp_q(result.video->frameRate, AVRational{30000, 1001}), 0);
    EXPECT_TRUE(result.warnings.empty());
    const auto odd =
        plan({"-i", "a", "-vcodec", "mpeg1video", "-r", "11", "b.mpg"}, videoWithStereo());
    EXPECT_EQ(av_cmp_q(odd.video->frameRate, AVRational{24000, 1001}), 0);
    EXPECT_TRUE(warned(odd, "11"));
}

TEST(OutputPlan, ARateFromADamagedHeaderBecomesTwentyFive) {
    // One picture in 2478 s (a broken AVI header) or 1000 a second: neither is kept.
    for (const AVRational damaged : {AVRational{1, 2478}, AVRational{1000, 1}}) {
        InputSummary input = videoWithStereo();
        input.video->frameRate = damaged;
        const auto result = plan({"-i", "a", "-vcodec", "wmv2", "b.wmv"}, input);
        // Both damaged rates fall back to exactly 25/1.
        EXPECT_EQ(av_cmp_q(result.video->frameRate, AVRational{25, 1}), 0);
    }
}

TEST(OutputPlan, ASourcesRateBecomesAUsualOne) {
    struct Case {
        AVRational source;
        AVRational expected;
    };
    // 285/17 is about 16.76 and becomes 17. 2997/100 becomes 30000/1001, 25/2 stays 12.5 and
    // 159/10 (15.9) becomes 16.
    const Case cases[] = {
        // The average of pictures at 10, 30 and 60 a second.
        {{285, 17}, {17, 1}},         {{30000, 1001}, {30000, 1001}},
        {{2997, 100}, {30000, 1001}}, {{24000, 1001}, {24000, 1001}},
        {{25, 1}, {25, 1}},           {{25, 2}, {25, 2}},
        {{60, 1}, {60, 1}},           {{159, 10}, {16, 1}},
    };
    for (const Case& c : cases) {
        InputSummary input = videoWithStereo();
        input.video->frameRate = c.source;
        const auto result = plan({"-i", "a", "-vcodec", "mpeg4", "b.mpg"}, input);
        EXPECT_EQ(av_cmp_q(result.video->frameRate, c.expected), 0)
            << c.source.num << "/" << c.source.den << " gave " << result.video->frameRate.num << "/"
            << result.video->frameRate.den;
    }
    // A rate the caller asks for is kept as asked.
    const auto asked =
        plan({"-i", "a", "-vcodec", "mpeg4", "-r", "16.76", "b.avi"}, videoWithStereo());
    // 16.76 is exactly 419/25.
    EXPECT_EQ(av_cmp_q(asked.video->frameRate, AVRational{419, 25}), 0);
}

// Values are in kbit/s. 48 is above the highest AMR-NB mode, so 12.2 is used. 8 gives 7.95, and
// both 5 and 1 give the lowest mode, 4.75.
TEST(OutputPlan, AmrNbTakesTheHighestModeTheRateAllows) {
    const std::pair<const char*, int64_t> modes[] = {
        {"48", 12200}, {"12.2", 12200}, {"8", 7950}, {"5", 4750}, {"1", 4750}};
    for (const auto& [rate, expected] : modes) {
        const auto result = plan({"-i", "a", "-vcodec", "h263", "-s", "176x144", "-acodec",
                                  "amr_nb", "-ab", rate, "-ar", "8000", "-ac", "1", "b.3gp"},
                                 videoWithStereo());
        // The plan names no encoder for this sound, yet it still carries the rate, sample rate and
        // channel count.
        EXPECT_EQ(result.audio->encoder, nullptr);
        EXPECT_EQ(result.audio->bitRate, expected) << rate;
        EXPECT_EQ(result.audio->sampleRate, 8000);
        EXPECT_EQ(result.audio->channels, 1);
    }
}

// A bit rate is given but no video codec, and the video encoder planned for MOV is libx264.
TEST(OutputPlan, MovWithoutAVideoCodecGetsH264) {
    const auto result =
        plan({"-i", "a", "-b", "360", "-acodec", "aac", "b.mov"}, videoWithStereo());
    EXPECT_STREQ(result.video->encoder->name, "libx264");
}

// With -sameq alone WMV2 gets quantiser 2. A -b of 360 replaces that with 360000 bit/s.
TEST(OutputPlan, SameQualityIsAFixedQuantiserUnlessABitRateIsGiven) {
    const auto fixed = plan({"-i", "a", "-vcodec", "wmv2", "-sameq", "b.wmv"}, videoWithStereo());
    EXPECT_EQ(fixed.video->quantiser, 2.0);
    const auto rated =
        plan({"-i", "a", "-b", "360", "-vcodec", "mpeg4", "-sameq", "b.avi"}, videoWithStereo());
    EXPECT_FALSE(rated.video->quantiser.has_value());
    EXPECT_EQ(rated.video->bitRate, 360000);
    // For H.264 given -b, both -qscale and a rate factor are dropped. -maxrate 1500 becomes
    // 1500000, and -bufsize 128 becomes 1024000 bits (128 × 1000 × 8).
    const auto h264 = plan({"-i", "a", "-b", "400", "-vcodec", "h264", "-qscale", "25", "-maxrate",
                            "1500", "-bufsize", "128", "b.avi"},
                           videoWithStereo());
    EXPECT_FALSE(h264.video->quantiser.has_value());
    EXPECT_FALSE(h264.video->rateFactor.has_value());
    EXPECT_EQ(h264.video->maxRate, 1500000);
    EXPECT_EQ(h264.video->bufferSize, 1024000);
}

// Linear search for one setting whose name and value both match exactly.
bool hasSetting(const tool::VideoPlan& video, const std::string& name, const std::string& value) {
    for (const auto& setting : video.encoderSettings)
        if (setting.first == name && setting.second == value)
            return true;
    return false;
}

// For x264, -crf becomes the rate factor and -speed becomes its preset.
TEST(OutputPlan, QualityAndSpeedGoToEachEncodersOwnSettings) {
    const auto x264 = plan({"-i", "a", "-vcodec", "h264", "-crf", "22", "-speed", "fast", "b.mp4"},
                           videoWithStereo());
    EXPECT_EQ(x264.video->rateFactor, 22.0);
    EXPECT_TRUE(hasSetting(*x264.video, "preset", "fast"));
    // For VP9, a rate factor sets the bit rate to 0. Speed 6 maps to cpu-used 6 with the realtime
    // deadline and row-mt, while speed 4 below gets the good deadline.
    const auto vp9 =
        plan({"-i", "a", "-vcodec", "libvpx-vp9", "-crf", "32", "-speed", "6", "b.webm"},
             videoWithStereo());
    EXPECT_EQ(vp9.video->rateFactor, 32.0);
    EXPECT_EQ(vp9.video->bitRate, 0);
    EXPECT_TRUE(hasSetting(*vp9.video, "cpu-used", "6"));
    EXPECT_TRUE(hasSetting(*vp9.video, "deadline", "realtime"));
    EXPECT_TRUE(hasSetting(*vp9.video, "row-mt", "1"));
    const auto good =
        plan({"-i", "a", "-vcodec", "libvpx-vp9", "-speed", "4", "b.webm"}, videoWithStereo());
    EXPECT_TRUE(hasSetting(*good.video, "deadline", "good"));
    // Without a rate factor the quality is a fixed quantiser, and a speed is not there to set.
    const auto mpeg4 = plan({"-i", "a", "-vcodec", "mpeg4", "-crf", "5", "-speed", "fast", "b.avi"},
                            videoWithStereo());
    EXPECT_EQ(mpeg4.video->quantiser, 5.0);
    EXPECT_FALSE(mpeg4.video->rateFactor.has_value());
    EXPECT_TRUE(warned(mpeg4, "mpeg4 has no speed \"fast\""));
}

// Every source is fitted within 1280x720, never enlarged.
TEST(OutputPlan, FitWithinShrinksKeepingTheShownShapeAndNeverEnlarges) {
    struct Case {
        tool::VideoSource source;
        int width;
        int height;
    };
    // Rotated 90 degrees, 1920x1080 shows as 1080x1920. The height limit of 720 then gives a width
    // of about 405, planned as 406. At 4:3 pixels, 1440x1080 shows as 1920x1080 and becomes
    // 1280x720. At 16:15 pixels, 720x576 shows as 768x576, already fits, and keeps its stored
    // size.
    const Case cases[] = {
        {{1920, 1080, {25, 1}, {1, 1}, 0}, 1280, 720},
        {{1920, 1080, {25, 1}, {1, 1}, 90}, 406, 720},
        {{1440, 1080, {25, 1}, {4, 3}, 0}, 1280, 720},
        {{640, 360, {25, 1}, {1, 1}, 0}, 640, 360},
        {{720, 576, {25, 1}, {16, 15}, 0}, 720, 576},
    };
    for (const Case& c : cases) {
        InputSummary input;
        input.video = c.source;
        const auto result =
            plan({"-i", "a", "-vcodec", "h264", "-fit", "1280x720", "b.mp4"}, input);
        EXPECT_EQ(result.video->width, c.width) << c.source.width << " " << c.source.rotation;
        EXPECT_EQ(result.video->height, c.height) << c.source.width << " " << c.source.rotation;
    }
}

TEST(OutputPlan, StreamCopyTakesWhatMp4HoldsAndConvertsTheRestSayingSo) {
    InputSummary input;
    input.video = tool::VideoSource{1920, 1080, {25, 1}, {1, 1}, 0, AV_CODEC_ID_HEVC};
    input.audio = tool::AudioSource{48000, 2, AV_CODEC_ID_AC3};
    const std::vector<std::string> copy{"-i",      "a",   "-vcodec", "h264",
                                        "-acodec", "aac", "-copy",   "b.mp4"};
    // MP4 can hold HEVC and AC3 as they are, so both streams are copied, no video encoding is
    // planned and nothing is announced.
    const auto both = plan(copy, input);
    EXPECT_TRUE(both.copyVideo);
    EXPECT_TRUE(both.copyAudio);
    EXPECT_FALSE(both.video.has_value());
    EXPECT_TRUE(both.warnings.empty());
    input.video->codec = AV_CODEC_ID_MPEG2VIDEO;
    input.audio->codec = AV_CODEC_ID_PCM_S16LE;
    // MPEG-2 video and 16-bit PCM cannot be copied into MP4, so each is converted to the asked
    // codec and each conversion is warned about.
    const auto neither = plan(copy, input);
    EXPECT_FALSE(neither.copyVideo);
    EXPECT_FALSE(neither.copyAudio);
    EXPECT_STREQ(neither.video->encoder->name, "libx264");
    EXPECT_STREQ(neither.audio->encoder->name, "aac");
    EXPECT_TRUE(warned(neither, "mp4 files cannot hold MPEG-2 video as it is: converting it to"));
    EXPECT_TRUE(warned(neither, "mp4 files cannot hold PCM signed 16-bit"));
    // Without -copy nothing is copied.
    input.video->codec = AV_CODEC_ID_H264;
    EXPECT_FALSE(plan({"-i", "a", "-vcodec", "h264", "b.mp4"}, input).copyVideo);
    // A raw stream's pictures have no times to copy.
    input.video->untimed = true;
    const auto raw = plan(copy, input);
    EXPECT_FALSE(raw.copyVideo);
    EXPECT_STREQ(raw.video->encoder->name, "libx264");
    EXPECT_TRUE(warned(raw, "the source's pictures carry no times: converting them to"));
}

TEST(OutputPlan, LosslessSoundKeepsTheSourcesPrecision) {
    struct Case {
        AVSampleFormat source;
        const char* codec;
        const char* file;
        AVSampleFormat planned;
    };
    // FLAC from float sound keeps 32 bits, and planar 16-bit becomes packed 16-bit. The PCM codec
    // fixes its own 16 bits, and MP3 takes S32P whatever the source holds.
    const Case cases[] = {
        {AV_SAMPLE_FMT_FLTP, "flac", "b.flac", AV_SAMPLE_FMT_S32},
        {AV_SAMPLE_FMT_S16P, "flac", "b.flac", AV_SAMPLE_FMT_S16},
        {AV_SAMPLE_FMT_S32, "flac", "b.flac", AV_SAMPLE_FMT_S32},
        {AV_SAMPLE_FMT_FLTP, "pcm_s16le", "b.wav", AV_SAMPLE_FMT_S16},
        // Lossy encoders take their own first format, as the designed presets always have.
        {AV_SAMPLE_FMT_S16, "mp3", "b.mp3", AV_SAMPLE_FMT_S32P},
    };
    for (const Case& c : cases) {
        InputSummary input;
        input.audio = tool::AudioSource{44100, 2, AV_CODEC_ID_AAC, c.source};
        const auto result = plan({"-i", "a", "-acodec", c.codec, c.file}, input);
        EXPECT_EQ(result.audio->sampleFormat, c.planned) << c.codec << " " << c.source;
    }
}

// The source has video, but an .m4a output drops it. An .m4v output keeps it.
TEST(OutputPlan, AnM4aFileHoldsSoundAlone) {
    const auto m4a = plan({"-i", "a", "-acodec", "aac", "b.m4a"}, videoWithStereo());
    EXPECT_FALSE(m4a.video.has_value());
    ASSERT_TRUE(m4a.audio.has_value());
    const auto m4v = plan({"-i", "a", "-vcodec", "h264", "b.m4v"}, videoWithStereo());
    EXPECT_TRUE(m4v.video.has_value());
}

// MP3 drops the video and mixes 6 channels down to 2. AVI from sound-only input plans no video.
// Video with no sound cannot make an MP3 and throws.
TEST(OutputPlan, AudioContainersTakeNoVideoAndVideoContainersTakeAudioOnlyInput) {
    const auto mp3 = plan({"-i", "a", "-acodec", "mp3", "b.mp3"}, videoWithStereo());
    EXPECT_FALSE(mp3.video.has_value());
    EXPECT_EQ(mp3.audio->channels, 2);
    InputSummary surround;
    surround.audio = tool::AudioSource{48000, 6};
    const auto mixed = plan({"-i", "a", "-acodec", "mp3", "b.mp3"}, surround);
    EXPECT_EQ(mixed.audio->channels, 2);
    const auto avi = plan({"-i", "a", "-vcodec", "mpeg4", "b.avi"}, surround);
    EXPECT_FALSE(avi.video.has_value());
    ASSERT_TRUE(avi.audio.has_value());
    InputSummary silentFilm;
    silentFilm.video = tool::VideoSource{320, 240, {25, 1}, {1, 1}};
    EXPECT_THROW(plan({"-i", "a", "-acodec", "mp3", "b.mp3"}, silentFilm), tool::ToolError);
}

// .wmv maps to the asf container, -f overrides the .wav name, and an unknown extension with no -f
// throws.
TEST(OutputPlan, ContainerComesFromTheNameUnlessForced) {
    EXPECT_STREQ(plan({"-i", "a", "b.wmv"}, videoWithStereo()).format->name, "asf");
    EXPECT_STREQ(plan({"-i", "a", "-f", "mp3", "b.wav"}, videoWithStereo()).format->name, "mp3");
    EXPECT_THROW(plan({"-i", "a", "b.unknownext"}, videoWithStereo()), tool::ToolError);
}

} // namespace
