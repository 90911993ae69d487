// Every media pattern the open dialog offers beyond the original ones is read by the tool's
// readers: a small file of each kind is made and opened as the tool opens its source.
#include "input/named_source.h"
#include "media_maker.h"
#include "presets/open_patterns.h"
#include "report/tool_error.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace tool_test;

namespace {

constexpr std::size_t OriginalPatterns = 54;

using Arguments = std::vector<std::string>;

ClipRecipe clip(Arguments codecs, bool video = true, int width = 64, int height = 48) {
    ClipRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.seconds = 0.4;
    recipe.sampleRate = 48000;
    recipe.video = video;
    recipe.codecArguments = std::move(codecs);
    return recipe;
}

// How Debian's ffmpeg writes each kind, as the programs that make such files write them.
const std::map<std::string, ClipRecipe>& recipes() {
    static const std::map<std::string, ClipRecipe> made{
        {"ts", clip({"-f", "mpegts", "-c:v", "mpeg2video", "-c:a", "mp2"})},
        {"m2ts",
         clip({"-f", "mpegts", "-mpegts_m2ts_mode", "1", "-c:v", "libx264", "-c:a", "ac3"})},
        {"mts", clip({"-f", "mpegts", "-mpegts_m2ts_mode", "1", "-c:v", "libx264", "-c:a", "ac3"})},
        {"m2t", clip({"-f", "mpegts", "-c:v", "mpeg2video", "-c:a", "mp2"})},
        {"3gp", clip({"-f", "3gp", "-c:v", "h263", "-s", "176x144", "-c:a", "aac"})},
        {"3g2", clip({"-f", "3g2", "-c:v", "mpeg4", "-c:a", "aac"})},
        {"m4a", clip({"-f", "ipod", "-c:a", "aac"}, false)},
        {"m4b", clip({"-f", "ipod", "-c:a", "aac"}, false)},
        {"m4v", clip({"-f", "mp4", "-c:v", "libx264", "-c:a", "aac"})},
        {"f4v", clip({"-f", "f4v", "-c:v", "libx264", "-c:a", "aac"})},
        {"webm", clip({"-f", "webm", "-c:v", "libvpx", "-c:a", "libopus"})},
        {"ogv", clip({"-f", "ogg", "-c:v", "libtheora", "-c:a", "libvorbis"})},
        {"oga", clip({"-f", "oga", "-c:a", "flac"}, false)},
        {"opus", clip({"-f", "opus", "-c:a", "libopus"}, false)},
        {"aif", clip({"-f", "aiff"}, false)},
        {"caf", clip({"-f", "caf", "-c:a", "pcm_s16le"}, false)},
        {"wv", clip({"-f", "wv", "-c:a", "wavpack"}, false)},
        {"eac3", clip({"-f", "eac3", "-c:a", "eac3"}, false)},
        {"y4m", clip({"-f", "yuv4mpegpipe", "-an", "-pix_fmt", "yuv420p"})},
        {"nut", clip({"-f", "nut", "-c:v", "ffv1", "-c:a", "pcm_s16le"})},
        {"dv", clip({"-f", "dv", "-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-r", "25", "-ar",
                     "48000", "-c:a", "pcm_s16le"},
                    true, 720, 576)},
        {"mxf",
         clip({"-f", "mxf", "-c:v", "mpeg2video", "-r", "25", "-ar", "48000", "-c:a", "pcm_s16le"},
              true, 720, 576)},
    };
    return made;
}

// AMR's storage format by hand (Debian's ffmpeg has no AMR encoder): the magic line, then
// 12.2 kbit/s frames of a header byte and 31 bytes.
void writeAmr(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "#!AMR\n";
    for (int frame = 0; frame < 25; ++frame) {
        out.put(0x3C);
        for (int i = 0; i < 31; ++i)
            out.put(static_cast<char>((frame * 31 + i) * 37));
    }
}

class AddedPatternTest : public testing::Test {
protected:
    TempFolder m_folder;
};

TEST_F(AddedPatternTest, EachIsOpenedByAnAllowedReader) {
    const auto patterns = presets::openPatterns();
    ASSERT_GT(patterns.size(), OriginalPatterns);
    for (std::size_t i = OriginalPatterns; i < patterns.size(); ++i) {
        const std::string extension(patterns[i].extension);
        SCOPED_TRACE(extension);
        ASSERT_TRUE(patterns[i].toolReads);
        const std::filesystem::path file = m_folder / ("clip." + extension);
        if (extension == "amr") {
            writeAmr(file);
        } else {
            const auto recipe = recipes().find(extension);
            ASSERT_NE(recipe, recipes().end()) << "no way to make such a file here";
            makeClip(file, recipe->second);
        }
        tool::NamedSource source;
        ASSERT_NO_THROW(source = tool::openNamedSource(file.string()));
        EXPECT_GT(source.context->nb_streams, 0u);
        avformat_close_input(&source.context);
    }
}

// A pattern kept from the original filter that the tool has no reader for is marked so; the
// desktop is then not told that the program opens such files.
TEST_F(AddedPatternTest, AMidiFileIsMarkedAndRefused) {
    const auto patterns = presets::openPatterns();
    const auto midi = std::find_if(patterns.begin(), patterns.end(),
                                   [](const auto& pattern) { return pattern.extension == "mid"; });
    ASSERT_NE(midi, patterns.end());
    EXPECT_FALSE(midi->toolReads);
    const std::filesystem::path file = m_folder / "tune.mid";
    {
        std::ofstream out(file, std::ios::binary);
        const unsigned char header[] = {'M', 'T', 'h', 'd', 0,   0, 0, 6, 0, 0, 0,    1,    0,
                                        96,  'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    try {
        tool::NamedSource source = tool::openNamedSource(file.string());
        avformat_close_input(&source.context);
        ADD_FAILURE() << "a MIDI file was opened";
    } catch (const tool::ToolError& refused) {
        EXPECT_EQ(refused.kind(), tool::FailureKind::NotMedia);
    }
}

} // namespace
