// What reaches the tool: its argument vector, as the tool itself recorded it.
#include "engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using enginetest::EngineRig;

// name becomes the suffix of the generated test's name; fileName goes into both source and
// destination.
struct HostileNameCase {
    const char* name;
    const char* fileName;
    bool relative; // given as is, so that the argument itself starts with the name
};

// Each name holds characters that a shell or a quoting rule treats specially: runs of blanks,
// double quotes, a leading dash, backslashes before a quote, non-ASCII text, and command
// substitution with pipes and redirections.
const HostileNameCase Cases[] = {
    {"Blanks", "my song  (live).wav", false},
    {"DoubleQuotes", "say \"hi\" \" -y \".wav", false},
    {"LeadingDash", "-y -f mp3", true},
    {"Backslashes", "a\\b\\\\\"c\\.wav", false},
    {"Chinese", "歌曲 转换.wav", false},
    {"ShellCharacters", "$(touch pwned); `id` | & > x *.wav", false},
};

class HostileNames : public ::testing::TestWithParam<HostileNameCase> {};

TEST_P(HostileNames, ReachTheToolIntactAsOneArgumentEach) {
    EngineRig rig;
    rig.folder.installTool();
    // With the record behaviour, the tool writes down the arguments it received, and
    // recordedArguments reads them back below.
    rig.folder.setBehaviour("record\n");
    const std::string name = GetParam().fileName;
    const std::string source = GetParam().relative ? name : rig.folder.file(name).string();
    const std::string destination =
        GetParam().relative ? name + ".mp3" : rig.folder.file("out " + name).string();
    rig.avc.SourceFile(source);
    rig.avc.DestFile(destination);
    rig.avc.AudioCodec("mp3");

    rig.avc.ConvertMedia(common::VbTrue);
    ASSERT_TRUE(rig.owner.errors.empty());
    rig.tickUntilComplete();

    // Source and destination each arrive as one unchanged element, with -y from VbTrue and -acodec
    // mp3 between them. No pwned file shows that no shell interpreted the name.
    const std::vector<std::string> expected{
        rig.folder.file("brevox.dll").string(), "-i", source, "-y", "-acodec", "mp3", destination};
    EXPECT_EQ(rig.folder.recordedArguments(), expected);
    EXPECT_FALSE(rig.folder.hasFile("pwned"));
    EXPECT_EQ(rig.avc.outcome(), engine::RunOutcome::Succeeded);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileNames, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Unlike file names, setting values are split on blanks, and runs of blanks collapse. So "640  x
// 480" yields three arguments and "128 -ar 8000" adds -ar 8000. VbFalse gives no -y, and
// SameQuality(1) adds nothing.
TEST(SettingValues, WithBlanksBecomeSeveralWords) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour("record\n");
    rig.setPaths();
    rig.avc.VideoSize("640  x 480");
    rig.avc.AudioBitrate("128 -ar 8000");
    rig.avc.DeInterlace(common::VbTrue);
    rig.avc.SameQuality(1);

    rig.avc.ConvertMedia(common::VbFalse);
    rig.tickUntilComplete();

    const std::vector<std::string> expected{rig.folder.file("brevox.dll").string(),
                                            "-i",
                                            rig.folder.file("source.wav").string(),
                                            "-s",
                                            "640",
                                            "x",
                                            "480",
                                            "-deinterlace",
                                            "-ab",
                                            "128",
                                            "-ar",
                                            "8000",
                                            rig.folder.file("out.mp3").string()};
    EXPECT_EQ(rig.folder.recordedArguments(), expected);
}

} // namespace
