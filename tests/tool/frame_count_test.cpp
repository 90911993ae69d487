// Every decoded picture reaches the output: very short clips, a still picture, raw
// elementary streams, which carry no timestamps of their own, and pictures at varying rates.
#include "container_presets.h"
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <regex>

using namespace tool_test;

namespace {

// wmv matches the Wmv preset's options. avi has no -r, so the 25-per-second source rate carries
// over. aviAt50 doubles it.
constexpr const char* wmv = "-vcodec wmv2 -deinterlace -sameq -ar 44100 -ac 2";
constexpr const char* avi = "-vcodec mpeg4 -sameq -ac 2";
constexpr const char* aviAt50 = "-r 50 -vcodec mpeg4 -sameq -ac 2";
// -copy asks for the video to be kept as it is. RawElementaryStreamsConvert expects the tool to
// encode instead and to say so.
constexpr const char* mp4Copy = "-vcodec h264 -deinterlace -acodec aac -ab 160 -ac 2 -crf 22 "
                                "-speed fast -copy -faststart";

class FrameCount : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so each test gets its own folder.
    TempFolder m_folder;

    // A clip of so many pictures at 25 per second, in the container and codec given.
    std::filesystem::path makeFrames(int count, const std::string& name,
                                     const std::vector<std::string>& codec) {
        const auto path = m_folder / name;
        // The generator runs at 25 per second, and -frames:v stops it after count pictures. The
        // codec words go before the output path so they apply to that output.
        std::vector<std::string> arguments{"-f",        "lavfi",
                                           "-i",        "testsrc2=size=320x240:rate=25",
                                           "-frames:v", std::to_string(count)};
        arguments.insert(arguments.end(), codec.begin(), codec.end());
        arguments.push_back(path.string());
        runFfmpeg(arguments);
        return path;
    }

    // 30 pictures at 30 per second.
    std::filesystem::path makeFrames30(const std::string& name, const std::string& codec) {
        const auto path = m_folder / name;
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30", "-frames:v", "30", "-c:v",
                   codec, path.string()});
        return path;
    }

    // Runs one conversion and returns the probed video stream. A failed run or an output without
    // video is recorded as a failure, and an empty VideoInfo is returned so the test can go on.
    VideoInfo convertVideo(const std::filesystem::path& input, const std::string& options,
                           const std::string& outputName) {
        const ToolRun run = runConversion(input, options, m_folder / outputName);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const MediaInfo info = probeMedia(m_folder / outputName);
        if (!info.video) {
            ADD_FAILURE() << "no video in " << outputName;
            return {};
        }
        return *info.video;
    }
};

TEST_F(FrameCount, ShortClipsKeepEveryFrame) {
    for (int frames : {1, 2, 3, 10}) {
        const std::string stem = std::to_string(frames) + "frames";
        const auto input = makeFrames(frames, stem + ".avi", {"-c:v", "mpeg4"});
        EXPECT_EQ(convertVideo(input, wmv, stem + ".wmv").decodedFrames, frames) << stem;
        // AVI states its rate in the header, so even one frame shows it.
        const VideoInfo same = convertVideo(input, avi, stem + ".out.avi");
        EXPECT_EQ(same.decodedFrames, frames) << stem;
        EXPECT_EQ(av_cmp_q(same.frameRate, AVRational{25, 1}), 0) << stem;
        // At twice the rate every picture is shown twice.
        const VideoInfo doubled = convertVideo(input, aviAt50, stem + ".50.avi");
        EXPECT_EQ(doubled.decodedFrames, 2 * frames) << stem;
        EXPECT_EQ(av_cmp_q(doubled.frameRate, AVRational{50, 1}), 0) << stem;
    }
}

TEST_F(FrameCount, StillPictureBecomesAShortVideoOfIt) {
    // Each image is a single 320x240 frame. The output must hold exactly that one picture at the
    // same size.
    for (const char* name : {"still.png", "still.jpg"}) {
        runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240", "-frames:v", "1",
                   (m_folder / name).string()});
        const VideoInfo video = convertVideo(m_folder / name, wmv, std::string(name) + ".wmv");
        EXPECT_EQ(video.decodedFrames, 1) << name;
        EXPECT_EQ(video.width, 320) << name;
        EXPECT_EQ(video.height, 240) << name;
    }
}

TEST_F(FrameCount, RawElementaryStreamsConvert) {
    struct Case {
        const char* name;
        std::vector<std::string> codec;
    };
    // The .h264 and .264 rows hold the same kind of stream under two file names. The HEVC row
    // passes a parameter that quiets the encoder.
    const Case cases[] = {
        {"clip.h264", {"-c:v", "libx264", "-f", "h264"}},
        {"clip.264", {"-c:v", "libx264", "-f", "h264"}},
        {"clip.hevc", {"-c:v", "libx265", "-x265-params", "log-level=error", "-f", "hevc"}},
    };
    for (const Case& c : cases) {
        const auto input = makeFrames(25, c.name, c.codec);
        const VideoInfo video = convertVideo(input, wmv, std::string(c.name) + ".wmv");
        EXPECT_EQ(video.decodedFrames, 25) << c.name;
        EXPECT_EQ(av_cmp_q(video.frameRate, AVRational{25, 1}), 0) << c.name;
        EXPECT_EQ(video.width, 320) << c.name;
        // Into MP4 as they are: their reordered pictures have no times to copy, so they are
        // converted, and the run says so.
        const auto copied = m_folder / (std::string(c.name) + ".mp4");
        const ToolRun run = runConversion(input, mp4Copy, copied);
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find("carry no times"), std::string::npos) << run.output;
        EXPECT_EQ(probeMedia(copied).video->decodedFrames, 25) << c.name;
    }
}

TEST_F(FrameCount, ImplausibleStatedRateIsEstimatedFromTheTimestamps) {
    // Web clips written with a millisecond time base state 1000 pictures a second.
    const auto flv = makeFrames30("ms.flv", "flv1");
    setFlvMetadata(flv, "framerate", 1000);
    const auto mkv = makeFrames30("ms.mkv", "mpeg4");
    // Matroska picture durations are in nanoseconds, so 1'000'000 is 1 ms per picture: the same
    // 1000 per second as the FLV, against the 30 the timestamps show.
    setMatroskaPictureDuration(mkv, 1'000'000);
    // Both inputs must come out at 30 per second with all 30 pictures.
    for (const auto& input : {flv, mkv}) {
        const std::string name = input.filename().string();
        const VideoInfo video = convertVideo(input, wmv, name + ".wmv");
        EXPECT_EQ(video.decodedFrames, 30) << name;
        EXPECT_EQ(av_cmp_q(video.frameRate, AVRational{30, 1}), 0)
            << name << ": " << video.frameRate.num << "/" << video.frameRate.den;
    }
}

TEST_F(FrameCount, VaryingRateKeepsEveryPictureOnTime) {
    struct Case {
        const char* name;
        const char* source;
        const char* kept;
        AVRational rate;
        // Output pictures up to the source's last one, each on the source's own time.
        int frames;
    };
    // A phone at 60 pictures a second, then 30; a screen recording with a picture only when
    // something changes. Their averages (45, 2) would drop pictures and move the rest.
    const Case cases[] = {
        {"phone.mp4",
         "testsrc2=size=320x240:rate=60:duration=2",
         "lt(t,1)+not(mod(n,2))",
         {60, 1},
         119},
        {"screen.mp4",
         "testsrc2=size=320x240:rate=30:duration=4",
         "lt(n,5)+gte(n,117)",
         {30, 1},
         120},
    };
    // Phone: frames 0–59 and the even frames 60–118 are kept, 90 pictures in 2 s. Screen: frames
    // 0–4 and 117–119 are kept, 8 pictures in 4 s. This gives the averages of 45 and 2.
    for (const Case& c : cases) {
        const auto input = m_folder / c.name;
        // -vsync vfr keeps only the selected pictures, each at its own time, so the input's rate
        // really varies.
        runFfmpeg({"-f", "lavfi", "-i", c.source, "-vf", std::string("select='") + c.kept + "'",
                   "-vsync", "vfr", "-c:v", "libx264", "-preset", "ultrafast", input.string()});
        const VideoInfo video = convertVideo(input, wmv, std::string(c.name) + ".wmv");
        EXPECT_EQ(av_cmp_q(video.frameRate, c.rate), 0)
            << c.name << ": " << video.frameRate.num << "/" << video.frameRate.den;
        EXPECT_EQ(video.decodedFrames, c.frames) << c.name;
        // Phone: the last source picture is frame 118, so its 119 outputs end at 118/60 ≈ 1.967 s.
        // Screen: the last is frame 119, so its 120 outputs end at 119/30 ≈ 3.967 s.
        EXPECT_NEAR(video.lastSeconds, (c.frames - 1) / av_q2d(c.rate), 0.002) << c.name;
    }
}

// ThreeGp and ThreeG2 convert the 25-per-second source to 11 per second, while Flv keeps 25. The
// single picture must not be lost to the rate change.
TEST_F(FrameCount, OnePictureSurvivesALowRate) {
    const auto input = makeFrames(1, "picture.3gp", {"-c:v", "h263", "-s", "176x144"});
    for (const char* name : {"ThreeGp", "ThreeG2", "Flv"}) {
        const ContainerPreset& target = containerPreset(name);
        const VideoInfo video =
            convertVideo(input, target.options, std::string("one") + target.extension);
        EXPECT_EQ(video.decodedFrames, 1) << name;
    }
}

// The Mov preset's -r 29.97 is taken as 30000/1001. The duration must equal frames × 1001/30000,
// so the last picture also lasts a full frame time. For example, 25 frames give 25025/30000 ≈
// 0.834 s.
TEST_F(FrameCount, MovLastPictureLastsItsFrameTime) {
    const ContainerPreset& mov = containerPreset("Mov");
    for (int frames : {1, 25}) {
        const auto input = makeFrames(frames, std::to_string(frames) + ".avi", {"-c:v", "mpeg4"});
        for (const char* extension : {".mov", ".mp4"}) {
            const auto output = m_folder / (std::to_string(frames) + "out" + extension);
            ASSERT_EQ(runConversion(input, mov.options, output).exitCode, 0);
            const MediaInfo info = probeMedia(output);
            ASSERT_TRUE(info.video.has_value());
            // Every picture, the last included, is shown for one frame time at 29.97.
            const double shown = info.video->decodedFrames * 1001.0 / 30000.0;
            EXPECT_NEAR(info.durationSeconds, shown, 0.002) << frames << extension;
        }
    }
}

TEST_F(FrameCount, PicturesTooSmallToDeinterlaceConvert) {
    // The wmv options include -deinterlace, yet pictures only 2 pixels high or wide must still
    // deliver all 10 frames.
    for (const char* size : {"2x2", "2x8", "8x2"}) {
        const auto input = m_folder / (std::string(size) + ".mkv");
        runFfmpeg({"-f", "lavfi", "-i", std::string("testsrc2=rate=25:size=") + size, "-frames:v",
                   "10", "-c:v", "ffv1", input.string()});
        const VideoInfo video = convertVideo(input, wmv, std::string(size) + ".wmv");
        EXPECT_EQ(video.decodedFrames, 10) << size;
    }
}

TEST_F(FrameCount, UnknownDurationIsSaidAndProgressCountsThePictures) {
    // A raw stream states no duration; its 25 pictures at 25 per second last one second.
    const auto input = makeFrames(25, "clip.h264", {"-c:v", "libx264", "-f", "h264"});
    const ToolRun run = runConversion(input, wmv, m_folder / "clip.wmv");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // front() is the first output line, so the unknown duration must be reported before any
    // progress line.
    EXPECT_NE(run.lines().front().find("duration unknown"), std::string::npos) << run.output;
    // Accepts time as hh:mm:ss.cc, duration as N/A, percent as N/A or a value with one decimal,
    // and speed with one decimal followed by x.
    const std::regex progress(R"(progress: time=\d\d:\d\d:\d\d\.\d\d duration=N/A )"
                              R"(percent=(N/A|\d+\.\d) speed=\d+\.\dx)");
    std::string last;
    for (const std::string& line : run.lines()) {
        if (line.starts_with("progress:")) {
            EXPECT_TRUE(std::regex_match(line, progress)) << line;
            last = line;
        }
    }
    // After 25 pictures at 25 per second, the final progress line shows 1 s and 100.0 percent,
    // worked out from the pictures rather than from a stated duration.
    EXPECT_TRUE(last.starts_with("progress: time=00:00:01.00 duration=N/A percent=100.0")) << last;
}

} // namespace
