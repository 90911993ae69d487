// The presets for today's players, through the real tool: container, codecs, a clean decode,
// the picture upright and in its shape, the index at the front; and stream copy, whose packets
// are the source's own.
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

extern "C" {
#include <libavformat/avformat.h>
}

using namespace tool_test;

namespace {

// The options each added preset gives the tool (the preset table's own test holds them too).
constexpr const char* Mp4 =
    "-vcodec h264 -deinterlace -acodec aac -ab 160 -ac 2 -crf 22 -speed fast -faststart";
// The same options as Mp4 plus -fit 1280x720. The rows below expect 1600x900 to become 1280x720,
// the turned 1600x900 to become 406x720, and 640x360 to stay 640x360.
constexpr const char* Mp4Fit = "-vcodec h264 -deinterlace -acodec aac -ab 160 -ac 2 -crf 22 -speed "
                               "fast -fit 1280x720 -faststart";
// Mp4 plus -copy. The StreamCopy tests expect packets that are byte for byte the source's own,
// except for a stream an MP4 cannot hold, which is converted with one warning.
constexpr const char* Mp4Copy =
    "-vcodec h264 -deinterlace -acodec aac -ab 160 -ac 2 -crf 22 -speed fast -copy -faststart";
// WebM carries no -faststart. Its rows expect indexAtTheFront to be false, which holds because a
// Matroska file has no "moov" for the search to find.
constexpr const char* WebM =
    "-vcodec libvpx-vp9 -deinterlace -acodec libopus -ab 128 -ac 2 -crf 32 -speed 6";
// These three presets give only sound options. Their rows set the video codec to AV_CODEC_ID_NONE
// and expect no picture stream in the output, even though every source has one.
constexpr const char* M4a = "-acodec aac -ab 256 -ac 2 -faststart";
constexpr const char* Flac = "-acodec flac";
constexpr const char* Opus = "-acodec libopus -ab 128 -ac 2";

// A clip whose top left quarter is white, with a tone; turned on display by rotation.
std::filesystem::path makeQuarterClip(const TempFolder& folder, int width, int height,
                                      int rotation) {
    // The name carries the size and the turn, so each distinct clip in a folder gets its own file.
    // For example, 640, 360, 90 gives source640x360r90.mp4, which StreamCopy later turns into
    // source640x360r90-copied.mp4.
    const auto path = folder / ("source" + std::to_string(width) + "x" + std::to_string(height) +
                                "r" + std::to_string(rotation) + ".mp4");
    // The first input is a white picture half as wide and half as high, padded with black at
    // offset 0:0 to the full size, so white fills exactly the top left quarter. At 25 fps, 0.6 s
    // gives 15 pictures. The second input is a 440 Hz tone of the same length, encoded as AAC.
    runFfmpeg({"-f", "lavfi", "-i",
               "color=white:size=" + std::to_string(width / 2) + "x" + std::to_string(height / 2) +
                   ":rate=25:duration=0.6,pad=" + std::to_string(width) + ":" +
                   std::to_string(height) + ":0:0:black",
               "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=0.6", "-c:v",
               "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", path.string()});
    // Only a nonzero turn is handed to setRotation; a rotation of 0 leaves the file exactly as
    // ffmpeg wrote it.
    if (rotation != 0) {
        setRotation(path, rotation);
    }
    return path;
}

// Returns the position of the largest entry of quarterLuma. std::max_element keeps the first of
// equal values, so a picture with no brighter quarter reports 0.
std::size_t brightestQuarter(const VideoInfo& video) {
    const auto& luma = video.quarterLuma;
    return static_cast<std::size_t>(std::max_element(luma.begin(), luma.end()) - luma.begin());
}

// The index (moov) comes before the media (mdat).
bool indexAtTheFront(const std::filesystem::path& path) {
    // Reads the whole file into one string, which is fine only because these clips are a fraction
    // of a second long.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Only the first occurrence of each four-letter name counts. When "mdat" is absent its find
    // returns npos, so any found "moov" passes. When "moov" is absent the result is false.
    const std::size_t index = bytes.find("moov");
    return index != std::string::npos && index < bytes.find("mdat");
}

// One row per preset check: the source clip to make, the options to convert it with, and what
// probing the output must show.
struct AddedCase {
    const char* name;
    const char* options;
    const char* extension;
    // Only 0 and 90 appear. A turn of 90 swaps the expected width and height, moves the white
    // quarter, and flips the expected shape.
    int rotation;
    int sourceWidth;
    int sourceHeight;
    const char* format;
    AVCodecID video; // AV_CODEC_ID_NONE: sound only
    AVCodecID audio;
    int width; // the output picture
    int height;
    // Whether the output must have its index before its media; it is compared with indexAtTheFront
    // both ways.
    bool fastStart;
};

// gtest builds a new fixture for each row, so each row gets its own TempFolder and rows never see
// each other's files.
class AddedPreset : public testing::TestWithParam<AddedCase> {
protected:
    TempFolder m_folder;
};

TEST_P(AddedPreset, WritesItsCodecsUprightInShapeAndDecodesCleanly) {
    const AddedCase& c = GetParam();
    const auto input = makeQuarterClip(m_folder, c.sourceWidth, c.sourceHeight, c.rotation);
    const auto output = m_folder / (std::string("out") + c.extension);
    const ToolRun run = runConversion(input, c.options, output);
    // ASSERT ends the row when the tool fails, so the probe never reads a missing output; the
    // tool's own output is printed with the failure.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const MediaInfo info = probeMedia(output);
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.decodeErrors, 0);
    // Every row expects sound, including the picture rows, because makeQuarterClip always adds the
    // tone.
    ASSERT_TRUE(info.audio.has_value());
    EXPECT_EQ(info.audio->codec, c.audio);
    EXPECT_GT(info.audio->decodedSamples, 0);
    EXPECT_EQ(indexAtTheFront(output), c.fastStart);
    // A sound-only row stops here once it has checked that no picture stream was written.
    if (c.video == AV_CODEC_ID_NONE) {
        EXPECT_FALSE(info.video.has_value());
        return;
    }
    ASSERT_TRUE(info.video.has_value());
    const VideoInfo& video = *info.video;
    EXPECT_EQ(video.codec, c.video);
    EXPECT_EQ(video.width, c.width);
    EXPECT_EQ(video.height, c.height);
    // The source holds 15 pictures (0.6 s at 25 fps), so more than 10 shows that nearly all of
    // them decoded.
    EXPECT_GT(video.decodedFrames, 10);
    // Upright: the white quarter is where a viewer of the turned source sees it.
    const std::size_t white = c.rotation == 90 ? 1 : 0;
    EXPECT_EQ(brightestQuarter(video), white);
    // For a turned source the expected shape is the inverse of the stored one. In Mp4FitPortrait,
    // 900/1600 = 0.5625 and the output's 406/720 ≈ 0.5639, which lies within the 1 % tolerance of
    // 0.0056.
    const bool portrait = c.rotation == 90;
    const double shape = portrait ? static_cast<double>(c.sourceHeight) / c.sourceWidth
                                  : static_cast<double>(c.sourceWidth) / c.sourceHeight;
    EXPECT_NEAR(av_q2d(video.displayAspect), shape, shape * 0.01);
    // The output is expected to carry no turn of its own, while its white quarter has moved. The
    // turn must therefore be applied to the pixels rather than passed on as metadata.
    EXPECT_EQ(video.rotation, 0);
}

// The demuxer name the probe reports for the whole MP4 family; both the .mp4 and .m4a rows expect
// it.
constexpr const char* MovFormat = "mov,mp4,m4a,3gp,3g2,mj2";

// The lambda uses each row's name as the test-name suffix, so names must be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddedPreset,
    testing::Values(
        AddedCase{"Mp4", Mp4, ".mp4", 0, 640, 360, MovFormat, AV_CODEC_ID_H264, AV_CODEC_ID_AAC,
                  640, 360, true},
        AddedCase{"Mp4Portrait", Mp4, ".mp4", 90, 640, 360, MovFormat, AV_CODEC_ID_H264,
                  AV_CODEC_ID_AAC, 360, 640, true},
        // 1600x900 is made 1280x720; on its side, 406x720; a small clip is never enlarged.
        AddedCase{"Mp4Fit", Mp4Fit, ".mp4", 0, 1600, 900, MovFormat, AV_CODEC_ID_H264,
                  AV_CODEC_ID_AAC, 1280, 720, true},
        AddedCase{"Mp4FitPortrait", Mp4Fit, ".mp4", 90, 1600, 900, MovFormat, AV_CODEC_ID_H264,
                  AV_CODEC_ID_AAC, 406, 720, true},
        AddedCase{"Mp4FitSmall", Mp4Fit, ".mp4", 0, 640, 360, MovFormat, AV_CODEC_ID_H264,
                  AV_CODEC_ID_AAC, 640, 360, true},
        AddedCase{"WebM", WebM, ".webm", 0, 640, 360, "matroska,webm", AV_CODEC_ID_VP9,
                  AV_CODEC_ID_OPUS, 640, 360, false},
        AddedCase{"WebMPortrait", WebM, ".webm", 90, 640, 360, "matroska,webm", AV_CODEC_ID_VP9,
                  AV_CODEC_ID_OPUS, 360, 640, false},
        AddedCase{"M4a", M4a, ".m4a", 0, 640, 360, MovFormat, AV_CODEC_ID_NONE, AV_CODEC_ID_AAC, 0,
                  0, true},
        AddedCase{"Flac", Flac, ".flac", 0, 640, 360, "flac", AV_CODEC_ID_NONE, AV_CODEC_ID_FLAC, 0,
                  0, false},
        AddedCase{"Opus", Opus, ".opus", 0, 640, 360, "ogg", AV_CODEC_ID_NONE, AV_CODEC_ID_OPUS, 0,
                  0, false}),
    [](const testing::TestParamInfo<AddedCase>& row) { return row.param.name; });

// Every packet of the file's first stream of the type, as bytes.
std::vector<std::string> packetsOf(const std::filesystem::path& path, AVMediaType type) {
    // Opening failure throws, so a missing output fails the test loudly instead of comparing two
    // empty lists.
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) {
        throw std::runtime_error("cannot open " + path.string());
    }
    // From here on the context is closed on every return, including the one with an empty list.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> owner(
        context, [](AVFormatContext* c) { avformat_close_input(&c); });
    // Picks the best stream of the wanted type. If there is none the result is negative, and the
    // loop below reads nothing.
    const int stream = av_find_best_stream(context, type, -1, -1, nullptr, 0);
    std::vector<std::string> packets;
    AVPacket* packet = av_packet_alloc();
    while (stream >= 0 && av_read_frame(context, packet) >= 0) {
        if (packet->stream_index == stream) {
            // The payload is copied into a std::string so that two files can be compared with ==
            // byte for byte, in count and in order.
            packets.emplace_back(reinterpret_cast<const char*>(packet->data),
                                 static_cast<std::size_t>(packet->size));
        }
        // Each packet must be unreferenced before av_read_frame refills the same packet.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return packets;
}

class StreamCopy : public testing::Test {
protected:
    TempFolder m_folder;
};

TEST_F(StreamCopy, PacketsAreTheSourcesOwnAndTheTurnIsKept) {
    // The first source is Matroska with no turn. The second, a rotation-90 MP4, checks that
    // copying keeps the turn.
    const auto input = m_folder / "phone.mkv";
    makeClip(
        input,
        ClipRecipe{640, 360, "30", 2.0, 48000, 2, true, true, {"-c:v", "libx264", "-c:a", "aac"}});
    const auto turned = makeQuarterClip(m_folder, 640, 360, 90);
    // The output names come from the source stems (phone-copied.mp4 and
    // source640x360r90-copied.mp4), so the two passes never overwrite each other.
    for (const auto& source : {input, turned}) {
        const auto output = m_folder / (source.stem().string() + "-copied.mp4");
        const ToolRun run = runConversion(source, Mp4Copy, output);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // No warning line means no stream needed converting, so everything was copied.
        EXPECT_EQ(countLines(run, "warning:"), 0) << run.output;
        for (const AVMediaType type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
            const std::vector<std::string> copied = packetsOf(output, type);
            // Checked first because two empty lists would also compare equal.
            EXPECT_FALSE(copied.empty());
            EXPECT_TRUE(copied == packetsOf(source, type)) << source << " " << type;
        }
        const MediaInfo info = probeMedia(output);
        EXPECT_EQ(info.decodeErrors, 0);
        ASSERT_TRUE(info.video.has_value());
        // Copied packets are not re-encoded, so the turn must stay as metadata: 90 for the turned
        // source and 0 for the other. This is the opposite of the converting rows above.
        EXPECT_EQ(info.video->rotation, source == turned ? 90 : 0);
        EXPECT_TRUE(indexAtTheFront(output));
    }
}

// A .mov holding 16-bit PCM sound. The picture must still be copied byte for byte, while the sound
// alone is re-encoded to two-channel AAC, with exactly one warning naming the format.
TEST_F(StreamCopy, AStreamMp4CannotHoldIsConvertedAndSaidSo) {
    const auto input = m_folder / "camera.mov";
    makeClip(
        input,
        ClipRecipe{
            320, 240, "25", 1.0, 48000, 2, true, true, {"-c:v", "libx264", "-c:a", "pcm_s16le"}});
    const auto output = m_folder / "camera.mp4";
    const ToolRun run = runConversion(input, Mp4Copy, output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(countLines(run, "warning: mp4 files cannot hold PCM signed 16-bit"), 1) << run.output;
    EXPECT_TRUE(packetsOf(output, AVMEDIA_TYPE_VIDEO) == packetsOf(input, AVMEDIA_TYPE_VIDEO));
    const MediaInfo info = probeMedia(output);
    EXPECT_EQ(info.decodeErrors, 0);
    ASSERT_TRUE(info.audio.has_value());
    EXPECT_EQ(info.audio->codec, AV_CODEC_ID_AAC);
    EXPECT_EQ(info.audio->channels, 2);
}

TEST_F(StreamCopy, ATelevisionRecordingBecomesAnMp4ThatPlays) {
    const auto input = m_folder / "recording.ts";
    makeClip(
        input,
        ClipRecipe{640, 360, "25", 2.0, 48000, 2, true, true, {"-c:v", "libx264", "-c:a", "aac"}});
    const auto output = m_folder / "recording.mp4";
    const ToolRun run = runConversion(input, Mp4Copy, output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(countLines(run, "warning:"), 0) << run.output;
    // MP4 stores the pictures' units by length where the recording starts each with a code,
    // and the sound without its per-frame headers: the same pictures, framed differently.
    EXPECT_EQ(packetsOf(output, AVMEDIA_TYPE_VIDEO).size(),
              packetsOf(input, AVMEDIA_TYPE_VIDEO).size());
    const MediaInfo info = probeMedia(output);
    EXPECT_EQ(info.decodeErrors, 0);
    ASSERT_TRUE(info.video.has_value());
    ASSERT_TRUE(info.audio.has_value());
    EXPECT_EQ(info.audio->codec, AV_CODEC_ID_AAC);
    // The clip is 25 fps for 2 s, so all 50 pictures must survive the change of framing.
    EXPECT_EQ(info.video->decodedFrames, 50);
    EXPECT_NEAR(info.durationSeconds, 2.0, 0.1);
}

// The four letters the file gives its first video stream.
std::string videoTagOf(const std::filesystem::path& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> owner(
        context, [](AVFormatContext* c) { avformat_close_input(&c); });
    // The return value is not checked; a failure here still lets the stream lookup run.
    avformat_find_stream_info(context, nullptr);
    const int stream = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A file without a picture stream gives an empty string, which matches no expected tag.
    if (stream < 0) {
        return {};
    }
    const uint32_t tag = context->streams[stream]->codecpar->codec_tag;
    // The tag is stored lowest byte first, so the string reads in the same order as the letters
    // given to MKTAG.
    return std::string{static_cast<char>(tag & 0xff), static_cast<char>((tag >> 8) & 0xff),
                       static_cast<char>((tag >> 16) & 0xff), static_cast<char>(tag >> 24)};
}

// Apple's players take HEVC in MP4 only under the tag hvc1.
TEST_F(StreamCopy, HevcFromMatroskaIsTaggedSoEveryPlayerTakesIt) {
    // 10-bit HEVC with Opus sound in Matroska, copied into MP4.
    const auto input = m_folder / "camera.mkv";
    makeClip(input, ClipRecipe{320,
                               180,
                               "25",
                               1.0,
                               48000,
                               2,
                               true,
                               true,
                               {"-c:v", "libx265", "-x265-params", "log-level=error", "-pix_fmt",
                                "yuv420p10le", "-c:a", "libopus"}});
    const auto output = m_folder / "camera.mp4";
    const ToolRun run = runConversion(input, Mp4Copy, output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The packets are unchanged, so only the container's tag for them may differ from the source.
    EXPECT_TRUE(packetsOf(output, AVMEDIA_TYPE_VIDEO) == packetsOf(input, AVMEDIA_TYPE_VIDEO));
    EXPECT_EQ(videoTagOf(output), "hvc1");
    const MediaInfo info = probeMedia(output);
    EXPECT_EQ(info.decodeErrors, 0);
    ASSERT_TRUE(info.video.has_value());
    // One second at 25 fps gives 25 pictures.
    EXPECT_EQ(info.video->decodedFrames, 25);
}

// A television recording's pictures are pairs of fields taken a moment apart; shown as one
// progressive picture each would be combed. Here the fields alternate black and white.
class InterlacedSource : public testing::Test {
protected:
    TempFolder m_folder;
};

TEST_F(InterlacedSource, ComesOutInWholePictures) {
    const auto input = m_folder / "fields.ts";
    // 20 flat pictures at 50 fps, black (16) when N is even and white (235) when it is odd.
    // tinterlace weaves each pair into one 25 fps frame whose rows alternate between the two
    // levels. The mpeg2 flags then encode that frame as interlaced, top field first.
    runFfmpeg({"-f", "lavfi", "-i",
               "nullsrc=s=320x240:r=50:d=0.4,format=yuv420p,geq=lum='if(mod(N,2),235,16)':"
               "cb=128:cr=128,tinterlace=interleave_top,setfield=tff",
               "-flags", "+ilme+ildct", "-top", "1", "-c:v", "mpeg2video", "-q:v", "2",
               input.string()});
    struct Case {
        const char* extension;
        const char* options;
    };
    // Both presets include -deinterlace; each must turn the woven fields into whole pictures.
    for (const Case& c : {Case{".mp4", Mp4}, Case{".webm", WebM}}) {
        const auto output = m_folder / (std::string("whole") + c.extension);
        const ToolRun run = runConversion(input, c.options, output);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const MediaInfo info = probeMedia(output);
        ASSERT_TRUE(info.video.has_value());
        const VideoInfo& video = *info.video;
        // Holds one luma value per pixel of the first decoded picture, row after row; the check
        // guarantees that the indexing below stays in range.
        ASSERT_EQ(video.firstLuma.size(), static_cast<std::size_t>(video.width * video.height));
        // Combed rows differ by the whole step from black to white; whole pictures hardly.
        double step = 0;
        // Adds up the absolute difference between each pixel and the one directly below it, over
        // every pair of neighbouring rows.
        for (int y = 0; y + 1 < video.height; ++y) {
            for (int x = 0; x < video.width; ++x) {
                step +=
                    std::abs(video.firstLuma[static_cast<std::size_t>(y * video.width + x)] -
                             video.firstLuma[static_cast<std::size_t>((y + 1) * video.width + x)]);
            }
        }
        // Divides by the 320 × 239 = 76480 pairs to get the mean step. A combed frame gives 235 −
        // 16 = 219; a deinterlaced one must stay below 20.
        EXPECT_LT(step / (video.width * (video.height - 1)), 20) << c.extension;
    }
}

} // namespace
