// The shape of the picture: phone clips stored on their side come out upright, and a picture
// too large for the encoder keeps its display aspect when it is made smaller.
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tool_test;

namespace {

class PictureGeometry : public ::testing::Test {
protected:
    TempFolder m_folder;
};

// Index of the brightest quarter: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
std::size_t brightestQuarter(const VideoInfo& video) {
    const auto& luma = video.quarterLuma;
    return static_cast<std::size_t>(std::max_element(luma.begin(), luma.end()) - luma.begin());
}

TEST_F(PictureGeometry, RotatedClipsComeOutUpright) {
    // A white top-left quarter on black, stored as recorded and turned on display.
    struct Case {
        int degrees;
        std::size_t whiteQuarter;
        bool portrait;
    };
    const Case cases[] = {{0, 0, false}, {90, 1, true}, {180, 3, false}, {270, 2, true}};
    struct Preset {
        const char* name;
        const char* options;
        int width; // 0: the upright source size
        int height;
    };
    const Preset presets[] = {
        {"wmv", "-vcodec wmv2 -deinterlace -sameq -ar 44100 -ac 2", 0, 0},
        {"avi", "-b 360 -r 29.97 -s 640x480 -vcodec mpeg4 -deinterlace -sameq -ac 2", 640, 480},
    };
    for (const Case& c : cases) {
        const auto input = m_folder / ("turned" + std::to_string(c.degrees) + ".mp4");
        runFfmpeg({"-f", "lavfi", "-i",
                   "color=white:size=160x120:rate=25:duration=0.4,pad=320:240:0:0:black", "-c:v",
                   "libx264", "-pix_fmt", "yuv420p", input.string()});
        setRotation(input, c.degrees);
        for (const Preset& preset : presets) {
            const auto output =
                m_folder / ("upright" + std::to_string(c.degrees) + "." + preset.name);
            const ToolRun run = runConversion(input, preset.options, output);
            ASSERT_EQ(run.exitCode, 0) << run.output;
            const MediaInfo info = probeMedia(output);
            ASSERT_TRUE(info.video.has_value());
            const int width = preset.width != 0 ? preset.width : (c.portrait ? 240 : 320);
            const int height = preset.height != 0 ? preset.height : (c.portrait ? 320 : 240);
            EXPECT_EQ(info.video->width, width) << c.degrees << " " << preset.name;
            EXPECT_EQ(info.video->height, height) << c.degrees << " " << preset.name;
            EXPECT_EQ(brightestQuarter(*info.video), c.whiteQuarter)
                << c.degrees << " " << preset.name;
        }
    }
}

TEST_F(PictureGeometry, PictureTooLargeForMpeg1KeepsItsDisplayAspect) {
    const auto input = m_folder / "huge.mkv";
    runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=4800x2400:rate=25", "-frames:v", "3", "-c:v",
               "mpeg4", "-q:v", "10", input.string()});
    const auto output = m_folder / "huge.mpg";
    const ToolRun run = runConversion(
        input, "-r 29.97 -vcodec mpeg1video -deinterlace -sameq -ar 44100 -ac 2", output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const MediaInfo info = probeMedia(output);
    ASSERT_TRUE(info.video.has_value());
    EXPECT_LE(info.video->width, 4095);
    EXPECT_NEAR(av_q2d(info.video->displayAspect), 2.0, 0.02);
}

// Where the source's size is kept, its pixel shape goes with it: stored where the output can
// hold it, or made square where it cannot.
TEST_F(PictureGeometry, KeptSizeKeepsThePixelShape) {
    const auto input = m_folder / "wide_pixels.mp4";
    // Stored 4:3 with wide pixels, shown 16:9.
    runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=240x180:rate=25:duration=0.4,setsar=4/3", "-c:v",
               "libx264", "-pix_fmt", "yuv420p", input.string()});
    struct Case {
        const char* extension;
        const char* options;
    };
    const Case cases[] = {
        {"webm", "-vcodec libvpx-vp9 -crf 32 -speed 6"},
        {"rm", "-vcodec rv20 -deinterlace -sameq -ar 44100 -ac 2"},
        {"wmv", "-vcodec wmv2 -deinterlace -sameq -ar 44100 -ac 2"},
        {"mp4", "-vcodec h264 -crf 22"},
    };
    for (const Case& c : cases) {
        const auto output = m_folder / (std::string("kept.") + c.extension);
        const ToolRun run = runConversion(input, c.options, output);
        ASSERT_EQ(run.exitCode, 0) << c.extension << "\n" << run.output;
        const MediaInfo info = probeMedia(output);
        ASSERT_TRUE(info.video.has_value()) << c.extension;
        EXPECT_NEAR(av_q2d(info.video->displayAspect), 16.0 / 9.0, 0.03) << c.extension;
    }
}

// The container's pixel shape outranks the pictures': an H.263 picture of a standard size says
// 12:11 while the 3GP file holding it says square, and players show it square.
TEST_F(PictureGeometry, TheContainersPixelShapeOutranksThePictures) {
    const auto input = m_folder / "qcif.3gp";
    runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=176x144:rate=15:duration=0.4", "-c:v", "h263",
               "-b:v", "100k", input.string()});
    for (const char* extension : {"mp4", "webm"}) {
        const auto output = m_folder / (std::string("square.") + extension);
        const ToolRun run = runConversion(input, "-crf 30", output);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const MediaInfo info = probeMedia(output);
        ASSERT_TRUE(info.video.has_value());
        EXPECT_EQ(av_cmp_q(info.video->displayAspect, AVRational{11, 9}), 0)
            << extension << " " << info.video->displayAspect.num << ":"
            << info.video->displayAspect.den;
    }
}

} // namespace
