// Pictures keep their shape in a fixed frame: fitted whole between black bars, or filling the
// frame when the shapes (nearly) agree or the caller asks for the old stretch.
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <array>

using namespace tool_test;

namespace {

// Four grey quarters as stored: top left, top right, bottom left, bottom right.
constexpr std::array<int, 4> StoredQuarters{235, 100, 160, 50};
// Decoded black in the limited range the encoders write.
constexpr double Black = 16;
constexpr double Tolerance = 12;

struct Region {
    int left;
    int top;
    int right;
    int bottom;
};

double meanLuma(const VideoInfo& video, const Region& region) {
    double sum = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            sum += video.firstLuma[static_cast<std::size_t>(y * video.width + x)];
        }
    }
    return sum / ((region.right - region.left) * (region.bottom - region.top));
}

// The quarters as shown after a clockwise turn of the stored picture.
std::array<int, 4> shownQuarters(int rotation) {
    const auto [tl, tr, bl, br] = StoredQuarters;
    switch (rotation) {
    case 90:
        return {bl, tl, br, tr};
    case 180:
        return {br, bl, tr, tl};
    case 270:
        return {tr, br, tl, bl};
    default:
        return StoredQuarters;
    }
}

struct ShapeCase {
    const char* name;
    int storedWidth;
    int storedHeight;
    const char* sampleAspect;
    int rotation;
    const char* options;
    int frameWidth;
    int frameHeight;
    // Where the picture should lie, worked out by hand from the shapes.
    Region picture;
};

class PictureShape : public testing::TestWithParam<ShapeCase> {
protected:
    TempFolder m_folder;
};

TEST_P(PictureShape, PictureIsWholeAndBarsAreBlack) {
    const ShapeCase& c = GetParam();
    const auto input = m_folder / "source.mp4";
    const std::string size = std::to_string(c.storedWidth) + "x" + std::to_string(c.storedHeight);
    runFfmpeg({"-f", "lavfi", "-i",
               "nullsrc=s=" + size +
                   ":r=25:d=0.4,format=yuv420p,geq=lum='if(lt(X,W/2),if(lt(Y,H/2),235,160),"
                   "if(lt(Y,H/2),100,50))':cb=128:cr=128,setsar=" +
                   c.sampleAspect,
               "-c:v", "libx264", "-pix_fmt", "yuv420p", input.string()});
    if (c.rotation != 0) {
        setRotation(input, c.rotation);
    }
    const auto output = m_folder / "shaped.mov";
    const ToolRun run = runConversion(input, c.options, output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const MediaInfo info = probeMedia(output);
    ASSERT_TRUE(info.video.has_value());
    const VideoInfo& video = *info.video;
    ASSERT_EQ(video.width, c.frameWidth);
    ASSERT_EQ(video.height, c.frameHeight);
    ASSERT_EQ(video.firstLuma.size(), static_cast<std::size_t>(c.frameWidth * c.frameHeight));

    // Edges are blurred by scaling: every region stays 4 pixels clear of them.
    constexpr int m = 4;
    const Region& p = c.picture;
    const std::array<Region, 4> bars{Region{0, 0, c.frameWidth, p.top - m},
                                     Region{0, p.bottom + m, c.frameWidth, c.frameHeight},
                                     Region{0, 0, p.left - m, c.frameHeight},
                                     Region{p.right + m, 0, c.frameWidth, c.frameHeight}};
    for (const Region& bar : bars) {
        if (bar.right - bar.left > 0 && bar.bottom - bar.top > 0) {
            EXPECT_NEAR(meanLuma(video, bar), Black, 4) << bar.left << "," << bar.top;
        }
    }
    const int midX = (p.left + p.right) / 2;
    const int midY = (p.top + p.bottom) / 2;
    const std::array<Region, 4> quarters{Region{p.left + m, p.top + m, midX - m, midY - m},
                                         Region{midX + m, p.top + m, p.right - m, midY - m},
                                         Region{p.left + m, midY + m, midX - m, p.bottom - m},
                                         Region{midX + m, midY + m, p.right - m, p.bottom - m}};
    const std::array<int, 4> expected = shownQuarters(c.rotation);
    for (std::size_t quarter = 0; quarter < quarters.size(); ++quarter) {
        EXPECT_NEAR(meanLuma(video, quarters[quarter]), expected[quarter], Tolerance)
            << "quarter " << quarter;
    }
}

constexpr const char* Mov = "-b 360 -r 29.97 -s 320x240 -acodec aac -ac 2";

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureShape,
    testing::Values(
        // 16:9 into 4:3: bars above and below, 320x180 in the middle.
        ShapeCase{"WideIntoFourThree", 320, 180, "1", 0, Mov, 320, 240, {0, 30, 320, 210}},
        // Stored 4:3 with wide pixels shows 16:9 like the case above.
        ShapeCase{"WidePixels", 240, 180, "4/3", 0, Mov, 320, 240, {0, 30, 320, 210}},
        // A 16:9 phone clip on its side shows 9:16: 136x240 in the middle, bars left and right.
        ShapeCase{"TurnedQuarter", 320, 180, "1", 90, Mov, 320, 240, {92, 0, 228, 240}},
        ShapeCase{"TurnedThreeQuarters", 320, 180, "1", 270, Mov, 320, 240, {92, 0, 228, 240}},
        // Within 2 % of the frame's shape the frame is filled.
        ShapeCase{"NearlyTheFrameShape",
                  320,
                  180,
                  "1",
                  0,
                  "-b 512 -r 29.97 -s 368x208 -vcodec xvid -acodec aac",
                  368,
                  208,
                  {0, 0, 368, 208}},
        // The frame's shown shape is the -aspect one, not its pixel count.
        ShapeCase{"ShownAspectOfTheFrame",
                  320,
                  180,
                  "1",
                  0,
                  "-s 320x240 -aspect 16:9",
                  320,
                  240,
                  {0, 0, 320, 240}},
        // The old filling on request: squeezed to the frame, no bars.
        ShapeCase{"StretchOnRequest",
                  320,
                  180,
                  "1",
                  90,
                  "-s 320x240 -stretch",
                  320,
                  240,
                  {0, 0, 320, 240}}),
    [](const testing::TestParamInfo<ShapeCase>& row) { return row.param.name; });

} // namespace
