#include "presets/destination_name.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

struct FileNameCase {
    const char* path;
    const char* expected;
};

class FileNameOfTest : public testing::TestWithParam<FileNameCase> {};

TEST_P(FileNameOfTest, TakesTheTextAfterTheLastSeparator) {
    const std::u16string path = QString::fromUtf8(GetParam().path).toStdU16String();
    EXPECT_EQ(QString::fromStdU16String(std::u16string(presets::FileNameOf(path))),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Paths, FileNameOfTest,
                         testing::Values(FileNameCase{"/music/song.flac", "song.flac"},
                                         FileNameCase{"song.flac", "song.flac"},
                                         FileNameCase{"/a/b/", ""}, FileNameCase{"/a.b/c", "c"},
                                         FileNameCase{"", ""},
                                         FileNameCase{"/视频 文件/我的 歌.wav", "我的 歌.wav"},
                                         // Only the native separator counts.
                                         FileNameCase{"C:\\Music\\x.wav", "C:\\Music\\x.wav"}));

} // namespace
