#include "presets/destination_name.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct DestinationCase {
    const char* source;
    const char* expected; // nullptr: no destination can be formed
};

class DestinationBaseTest : public testing::TestWithParam<DestinationCase> {};

TEST_P(DestinationBaseTest, IsTheOutputFolderAndTheNameWithoutItsLastFourCharacters) {
    const std::optional<std::u16string> base = presets::destinationBase(
        u"/out/Media/", QString::fromUtf8(GetParam().source).toStdU16String());
    if (GetParam().expected == nullptr) {
        EXPECT_FALSE(base.has_value());
        return;
    }
    ASSERT_TRUE(base.has_value());
    EXPECT_EQ(QString::fromStdU16String(*base), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DestinationBaseTest,
    testing::Values(DestinationCase{"/music/song.wav", "/out/Media/song"},
                    // Four characters are dropped whatever the extension's length.
                    DestinationCase{"/music/song.flac", "/out/Media/song."},
                    DestinationCase{"/music/clip.ts", "/out/Media/cli"},
                    DestinationCase{"/music/.wav", "/out/Media/"},
                    DestinationCase{"/music/a.b", nullptr}, DestinationCase{"/music/", nullptr},
                    // Characters are UTF-16 units, as the window counts them.
                    DestinationCase{"/视频/我的歌曲.wav", "/out/Media/我的歌曲"},
                    DestinationCase{"/视频/我的歌曲", "/out/Media/"},
                    DestinationCase{"/视频/我的歌", nullptr},
                    DestinationCase{"/视频/一二三四五", "/out/Media/一"},
                    DestinationCase{"/m/\xF0\x9D\x84\x9E.mp3", "/out/Media/\xF0\x9D\x84\x9E"},
                    // A path without a separator is a file name alone.
                    DestinationCase{"song.mp3", "/out/Media/song"}));

} // namespace
