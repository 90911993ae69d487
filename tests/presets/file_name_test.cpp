/*
 * Checks presets::FileNameOf against a table of paths, each case comparing the returned text with
 * what follows the last forward slash.
 */
#include "presets/destination_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FileNameCase {
    const char* path;
    const char* expected;
};

class FileNameOfTest : public testing::TestWithParam<FileNameCase> {};

TEST_P(FileNameOfTest, TakesTheTextAfterTheLastSeparator) {
    EXPECT_EQ(std::string(presets::FileNameOf(GetParam().path)), GetParam().expected);
}

// A trailing slash or an empty path gives an empty name, a dot in a folder name is ignored, and
// backslashes are ordinary characters, so a backslash path comes back whole.
INSTANTIATE_TEST_SUITE_P(Paths, FileNameOfTest,
                         testing::Values(FileNameCase{"/music/song.flac", "song.flac"},
                                         FileNameCase{"song.flac", "song.flac"},
                                         FileNameCase{"/a/b/", ""}, FileNameCase{"/a.b/c", "c"},
                                         FileNameCase{"", ""},
                                         FileNameCase{"/视频 文件/我的 歌.wav", "我的 歌.wav"},
                                         // Only the native separator counts.
                                         FileNameCase{"C:\\Music\\x.wav", "C:\\Music\\x.wav"}));

} // namespace
