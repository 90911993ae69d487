// Inputs whose timing would make far more output than they hold: a picture stamped hours away,
// a stated duration far shorter than the pictures, a gap with no stated duration to bound it,
// and a download cut short. The work stays bounded by what the input holds.
#include "container_presets.h"
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tool_test;

namespace {

constexpr const char* incompleteWarning = "warning: source-incomplete ";

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BoundedWork : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        const auto& folder = s_folder->path();
        // Two seconds of pictures; the 31st is stamped 6 h 37 min after its decoding time.
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=176x144:rate=25:duration=2", "-c:v",
                   "mpeg2video", "-g", "12", (folder / "plain.ts").string()});
        runFfmpeg({"-i", (folder / "plain.ts").string(), "-c", "copy", "-bsf:v",
                   "setts=pts=if(eq(N\\,30)\\,PTS+23820/TB\\,PTS)", (folder / "far.ts").string()});

        // 80 s of pictures in a file whose metadata says it lasts one second.
        makeClip(folder / "long.flv", ClipRecipe{.width = 32,
                                                 .height = 32,
                                                 .frameRate = "2",
                                                 .seconds = 80,
                                                 .audio = false,
                                                 .codecArguments = {"-c:v", "flv1"}});
        setFlvMetadata(folder / "long.flv", "duration", 1.0);

        // Sound for 40 s and pictures with 30 s missing, written as a live stream is: no
        // duration, no index.
        runFfmpeg({"-f",
                   "lavfi",
                   "-i",
                   "testsrc2=size=32x32:rate=1:duration=40",
                   "-f",
                   "lavfi",
                   "-i",
                   "sine=sample_rate=11025:duration=40",
                   "-vf",
                   "select=not(between(t\\,2\\,31))",
                   "-fps_mode",
                   "passthrough",
                   "-c:v",
                   "mpeg4",
                   "-c:a",
                   "mp3",
                   "-live",
                   "1",
                   "-f",
                   "matroska",
                   (folder / "gap.mkv").string()});

        // Six seconds with the index in front, cut after 40 % as a stopped download is.
        makeClip(folder / "download.mp4",
                 ClipRecipe{.width = 176,
                            .height = 144,
                            .seconds = 6,
                            .codecArguments = {"-c:v", "mpeg4", "-c:a", "aac", "-movflags",
                                               "+faststart"}});
        const std::string whole = readAll(folder / "download.mp4");
        std::ofstream(folder / "stopped.mp4", std::ios::binary)
            << whole.substr(0, whole.size() * 4 / 10);
        // Pictures for 10 s, sound for 4: the sound alone is whole.
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=176x144:rate=25:duration=10", "-f", "lavfi",
                   "-i", "sine=duration=4", "-c:v", "mpeg4", "-c:a", "aac",
                   (folder / "short-sound.mp4").string()});
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    static TempFolder* s_folder;
};

TempFolder* BoundedWork::s_folder = nullptr;

TEST_F(BoundedWork, PictureStampedHoursAwayStaysAmongItsNeighbours) {
    for (const char* name : {"Wmv", "Flv", "Mov"}) {
        const ContainerPreset& target = containerPreset(name);
        const auto output = s_folder->path() / (std::string("far") + target.extension);
        const ToolRun run =
            RunningTool(conversionArguments(s_folder->path() / "far.ts", target.options, output))
                .finishWithin(std::chrono::seconds(60));
        ASSERT_FALSE(run.timedOut) << name;
        ASSERT_EQ(run.exitCode, 0) << name << "\n" << run.output;
        const MediaInfo info = probeMedia(output);
        ASSERT_TRUE(info.video.has_value()) << name;
        EXPECT_LT(info.durationSeconds, 3.0) << name;
        EXPECT_LT(info.video->lastSeconds, 2.5) << name;
        // Every progress line stays within the input's two seconds.
        for (const std::string& line : run.lines()) {
            EXPECT_FALSE(line.starts_with("progress: time=06")) << line;
        }
    }
}

TEST_F(BoundedWork, OutputFarBeyondTheStatedDurationIsBrokenTiming) {
    const TempFolder outputs;
    const auto output = outputs / "out.wmv";
    const ToolRun run = RunningTool(conversionArguments(s_folder->path() / "long.flv",
                                                        containerPreset("Wmv").options, output))
                            .finishWithin(std::chrono::seconds(120));
    ASSERT_FALSE(run.timedOut);
    EXPECT_NE(run.exitCode, 0);
    const std::vector<std::string> lines = run.lines();
    ASSERT_GE(lines.size(), 2u) << run.output;
    EXPECT_EQ(lines[lines.size() - 2], "failure: broken-timing") << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(outputs.path())) << run.output;
}

TEST_F(BoundedWork, GapIsNotFilledWithoutAStatedDuration) {
    const auto output = s_folder->path() / "gap.wmv";
    const ToolRun run =
        runConversion(s_folder->path() / "gap.mkv", containerPreset("Wmv").options, output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const MediaInfo info = probeMedia(output);
    ASSERT_TRUE(info.video.has_value() && info.audio.has_value());
    // The ten pictures, one a second, and none of the 30 s between them.
    EXPECT_EQ(info.video->decodedFrames, 10);
    EXPECT_LT(info.video->lastSeconds, 11.0);
    EXPECT_NEAR(static_cast<double>(info.audio->decodedSamples) / info.audio->sampleRate, 40.0,
                1.0);
}

TEST_F(BoundedWork, DownloadCutShortConvertsWhatIsThereWithAWarning) {
    struct Case {
        const char* input;
        const char* output;
        const char* options;
        int warnings;
    };
    const char* const avi = containerPreset("Avi").options;
    const Case cases[] = {
        {"stopped.mp4", "stopped.avi", avi, 1},
        {"download.mp4", "download.avi", avi, 0},
        {"short-sound.mp4", "short-sound.mp3", "-acodec mp3 -ab 128 -ar 44100 -ac 2", 0},
    };
    for (const Case& item : cases) {
        const auto output = s_folder->path() / item.output;
        const ToolRun run = runConversion(s_folder->path() / item.input, item.options, output);
        ASSERT_EQ(run.exitCode, 0) << item.input << "\n" << run.output;
        EXPECT_EQ(run.lastLine().rfind("done: ", 0), 0u) << run.output;
        ASSERT_EQ(countLines(run, incompleteWarning), item.warnings) << run.output;
        if (item.warnings == 0) {
            continue;
        }
        double converted = 0;
        double stated = 0;
        for (const std::string& line : run.lines()) {
            if (line.starts_with(incompleteWarning)) {
                ASSERT_EQ(std::sscanf(line.c_str(),
                                      "warning: source-incomplete converted=%lf stated=%lf",
                                      &converted, &stated),
                          2)
                    << line;
            }
        }
        EXPECT_NEAR(stated, 6.0, 0.1);
        EXPECT_GT(converted, 0.5);
        EXPECT_LT(converted, 3.5);
        EXPECT_NEAR(probeMedia(output).durationSeconds, converted, 0.6);
    }
}

} // namespace
