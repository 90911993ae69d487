// A stream that starts after the other keeps its delay in every container, so sound and
// picture stay together.
#include "container_presets.h"
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

using namespace tool_test;

namespace {

class StartOffset : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        // Two seconds in all; the late stream starts at 0.5 s and lasts 1.5 s.
        runFfmpeg({"-itsoffset", "0.5", "-f", "lavfi", "-i",
                   "testsrc2=size=320x240:rate=25:duration=1.5", "-f", "lavfi", "-i",
                   "sine=sample_rate=44100:duration=2", "-c:v", "mpeg4", "-c:a", "ac3",
                   (s_folder->path() / "late-picture.mkv").string()});
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=2", "-itsoffset",
                   "0.5", "-f", "lavfi", "-i", "sine=sample_rate=44100:duration=1.5", "-c:v",
                   "mpeg4", "-c:a", "ac3", (s_folder->path() / "late-sound.mkv").string()});
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    static TempFolder* s_folder;
};

TempFolder* StartOffset::s_folder = nullptr;

class StartOffsetInEveryContainer : public StartOffset,
                                    public ::testing::WithParamInterface<ContainerPreset> {};

double soundEnd(const MediaInfo& info) {
    return info.audio->firstSeconds +
           static_cast<double>(info.audio->decodedSamples) / info.audio->sampleRate;
}

TEST_P(StartOffsetInEveryContainer, LatePictureStaysWithItsSound) {
    const ContainerPreset& preset = GetParam();
    const auto output = s_folder->path() / (std::string("late-picture") + preset.extension);
    const ToolRun run =
        runConversion(s_folder->path() / "late-picture.mkv", preset.options, output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const MediaInfo info = probeMedia(output);
    ASSERT_TRUE(info.video && info.audio);
    // The last picture (1.96 s into the source) is where it was against the sound. A
    // container that times by count shows the first picture from the start instead.
    const double sound = info.audio->firstSeconds;
    EXPECT_NEAR(info.video->lastSeconds - sound, 1.96, 0.1);
    EXPECT_NEAR(soundEnd(info) - sound, 2.0, 0.1);
    EXPECT_LT(info.video->firstSeconds - sound, 0.6);
}

TEST_P(StartOffsetInEveryContainer, LateSoundStaysWithItsPicture) {
    const ContainerPreset& preset = GetParam();
    const auto output = s_folder->path() / (std::string("late-sound") + preset.extension);
    const ToolRun run = runConversion(s_folder->path() / "late-sound.mkv", preset.options, output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const MediaInfo info = probeMedia(output);
    ASSERT_TRUE(info.video && info.audio);
    // The sound ends 2 s after the picture starts, whether its start is delayed or filled.
    const double picture = info.video->firstSeconds;
    EXPECT_NEAR(soundEnd(info) - picture, 2.0, 0.1);
    EXPECT_LT(info.audio->firstSeconds - picture, 0.6);
}

INSTANTIATE_TEST_SUITE_P(Containers, StartOffsetInEveryContainer,
                         ::testing::ValuesIn(containerPresets),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
