#include "presets/destination_name.h"
#include "presets/preset_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DestinationCase {
    const char* source;
    const char* preset;
    const char* expected; // after the output folder
};

class DestinationTest : public testing::TestWithParam<DestinationCase> {};

TEST_P(DestinationTest, IsTheSourceNameWithThePresetsExtensionInPlaceOfItsOwn) {
    const presets::Preset* preset = presets::findPreset(GetParam().preset);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(presets::destinationBase("/out/Media/", GetParam().source) +
                  std::string(preset->extension),
              std::string("/out/Media/") + GetParam().expected);
}

constexpr const char* Flv = "FLV (Flash Live Video)";
constexpr const char* Wav = "WAVE (WAV)";
constexpr const char* Mp3 = "MPEG Layer-3 (MP3 128K)";

INSTANTIATE_TEST_SUITE_P(
    Sources, DestinationTest,
    testing::Values(DestinationCase{"/v/clip.avi", Flv, "clip.flv"},
                    // Extensions of any length, short names included.
                    DestinationCase{"/v/v.ts", Flv, "v.flv"},
                    DestinationCase{"/v/movie.ts", Flv, "movie.flv"},
                    DestinationCase{"/v/song.webm", Wav, "song.wav"},
                    DestinationCase{"/v/song.flac", Mp3, "song.mp3"},
                    // No extension: the whole name.
                    DestinationCase{"/v/ab", Flv, "ab.flv"}, DestinationCase{"/v/a", Flv, "a.flv"},
                    // A leading dot starts a hidden file's name, not an extension.
                    DestinationCase{"/v/.hidden", Flv, ".hidden.flv"},
                    DestinationCase{"/v/.hidden.mkv", Flv, ".hidden.flv"},
                    // Only the last dot counts; a dot in a folder's name does not.
                    DestinationCase{"/v/a.b.c.mp4", Flv, "a.b.c.flv"},
                    DestinationCase{"/v.d/clip", Flv, "clip.flv"},
                    DestinationCase{"/v/trailing.", Flv, "trailing.flv"},
                    // Bytes pass as they are: UTF-8 and names in no encoding alike.
                    DestinationCase{"/视频/我的 歌曲.wav", Mp3, "我的 歌曲.mp3"},
                    DestinationCase{"/v/\xB8\xE8.wav", Mp3, "\xB8\xE8.mp3"},
                    // A path without a separator is a file name alone.
                    DestinationCase{"song.mp3", Wav, "song.wav"}));

} // namespace
