// Inputs whose timestamps jump far or step back a little: the output keeps the input's length,
// and the tool says so in at most one warning line.
#include "container_presets.h"
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

using namespace tool_test;

namespace {

constexpr const char* timestampWarning = "warning: the input's timestamps";

class TimestampRepair : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        const auto& folder = s_folder->path();
        // One second each at 0 s, 600 s and 3 s: a jump forwards, then one backwards.
        std::vector<std::filesystem::path> parts;
        for (const char* offset : {"0", "600", "3"}) {
            parts.push_back(folder / (std::string("part") + offset + ".ts"));
            runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-f",
                       "lavfi", "-i", "sine=sample_rate=44100:duration=1", "-c:v", "mpeg2video",
                       "-c:a", "mp2", "-output_ts_offset", offset, "-f", "mpegts",
                       parts.back().string()});
        }
        joinFiles(folder / "jumps.ts", parts);

        ClipRecipe clip;
        clip.sampleRate = 48000;
        clip.codecArguments = {"-c:v", "mpeg4", "-c:a", "ac3"};
        makeClip(folder / "clip.mkv", clip);
        // Every fourth audio packet starts 20 ms early: less than one AC-3 frame (32 ms).
        // The sound after one second comes half a second later: damaged packets were dropped.
        runFfmpeg({"-i", (folder / "clip.mkv").string(), "-c", "copy", "-bsf:a",
                   "setts=ts=if(gte(PTS*TB\\,1)\\,PTS+0.5/TB\\,PTS)",
                   (folder / "gap.mkv").string()});
        for (const char* name : {"steps.mkv", "steps.ts"}) {
            runFfmpeg({"-i", (folder / "clip.mkv").string(), "-c", "copy", "-bsf:a",
                       "setts=ts=if(eq(mod(N\\,4)\\,2)\\,PTS-0.02/TB\\,PTS)",
                       (folder / name).string()});
        }
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    static TempFolder* s_folder;
};

TempFolder* TimestampRepair::s_folder = nullptr;

TEST_F(TimestampRepair, JumpsAreJoinedUpInsteadOfFilled) {
    for (const char* name : {"Wmv", "Avi", "Flv", "Mpeg"}) {
        const ContainerPreset& target = containerPreset(name);
        const auto output = s_folder->path() / (std::string("jumps") + target.extension);
        const ToolRun run = runConversion(s_folder->path() / "jumps.ts", target.options, output);
        ASSERT_EQ(run.exitCode, 0) << name << "\n" << run.output;
        EXPECT_EQ(countLines(run, timestampWarning), 1) << run.output;
        const MediaInfo info = probeMedia(output);
        ASSERT_TRUE(info.video.has_value() && info.audio.has_value()) << name;
        // Three seconds of pictures and sound, not ten minutes of the same picture.
        EXPECT_GT(info.durationSeconds, 2.5) << name;
        EXPECT_LT(info.durationSeconds, 4.0) << name;
        EXPECT_LT(info.video->lastSeconds - info.video->firstSeconds, 3.5) << name;
        EXPECT_NEAR(static_cast<double>(info.audio->decodedSamples) / info.audio->sampleRate, 3.0,
                    0.3)
            << name;
    }
}

TEST_F(TimestampRepair, AudioSteppingBackIsRetimedWithOneWarning) {
    for (const char* input : {"steps.mkv", "steps.ts"}) {
        for (const char* name : {"Wmv", "Mpeg", "Avi", "RealMedia"}) {
            const ContainerPreset& target = containerPreset(name);
            const auto output = s_folder->path() / (std::string("steps") + target.extension);
            const ToolRun run = runConversion(s_folder->path() / input, target.options, output);
            ASSERT_EQ(run.exitCode, 0) << input << " " << name << "\n" << run.output;
            EXPECT_LE(countLines(run, timestampWarning), 1) << run.output;
            const MediaInfo info = probeMedia(output);
            ASSERT_TRUE(info.audio.has_value()) << input << " " << name;
            EXPECT_EQ(info.decodeErrors, 0) << input << " " << name;
            EXPECT_NEAR(static_cast<double>(info.audio->decodedSamples) / info.audio->sampleRate,
                        2.0, 0.2)
                << input << " " << name;
        }
    }
}

TEST_F(TimestampRepair, SoundFilesKeepTheTimeOfSoundAfterAGap) {
    struct Case {
        const char* name;
        const char* options;
    };
    // Sound files count their samples: the gap is silence, not sound coming early.
    const Case cases[] = {
        {"gap.wav", "-f wav -acodec pcm_s16le -ar 41000 -ac 2"},
        {"gap.mp3", "-acodec mp3"},
        {"gap.flac", "-acodec flac"},
        {"gap.opus", "-acodec libopus -ab 128"},
    };
    for (const Case& c : cases) {
        const auto output = s_folder->path() / c.name;
        const ToolRun run = runConversion(s_folder->path() / "gap.mkv", c.options, output);
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        const MediaInfo info = probeMedia(output);
        ASSERT_TRUE(info.audio.has_value()) << c.name;
        EXPECT_NEAR(static_cast<double>(info.audio->decodedSamples) / info.audio->sampleRate, 2.5,
                    0.06)
            << c.name;
    }
}

TEST_F(TimestampRepair, CleanInputsGiveNoTimestampWarning) {
    // Containers round packet times to a millisecond; that is no step back.
    for (const char* name : {"Wmv", "Avi"}) {
        const ContainerPreset& target = containerPreset(name);
        const auto output = s_folder->path() / (std::string("clean") + target.extension);
        const ToolRun run = runConversion(s_folder->path() / "clip.mkv", target.options, output);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(countLines(run, timestampWarning), 0) << run.output;
    }
}

} // namespace
