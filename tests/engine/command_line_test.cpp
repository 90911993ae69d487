// The command line as text. The tool is absent here, so nothing starts: the text of the
// attempt is still built before the tool is looked for.
#include "engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using enginetest::EngineRig;

// A row: a test name, a function that applies the settings, the overwrite flag passed to
// ConvertMedia, and the expected text.
struct CommandLineCase {
    const char* name;
    void (*configure)(engine::AVC&);
    common::VbBool overWrite;
    const char* expectedTail; // after "<tool> -i "
};

void mp3Preset(engine::AVC& avc) {
    avc.ForceFormat("mp3");
    avc.AudioCodec("mp3");
    avc.AudioChannels("2");
    avc.AudioBitrate("128");
    avc.AudioSamples("44100");
}

// Every designed setter is called once, so the expected text fixes the position of each option.
void everySetting(engine::AVC& avc) {
    // Written in the order of the writers; the text must come out in the tool's order.
    avc.RateControlBuffer("224");
    avc.VideoBitrateTolerance("64");
    avc.TargetFormat("vcd");
    avc.GroupOfPictureSize("12");
    avc.VideoQuantiserScale("3");
    avc.MaxVideoBitrate("2000");
    avc.DeInterlace(common::VbTrue);
    avc.SameQuality(common::VbTrue);
    avc.VideoSize("640x480");
    avc.VideoBitrate("800");
    avc.VideoFrameRate("25");
    avc.VideoCodec("mpeg4");
    avc.VideoFourCCTag("XVID");
    avc.VideoAspectRatio("4:3");
    avc.ForceFormat("avi");
    avc.AudioBitrate("96");
    avc.AudioCodec("mp3");
    avc.AudioFourCCTag("0055");
    avc.AudioSamples("22050");
    avc.AudioChannels("1");
}

// Options beyond the designed ones have no setter of their own; they come after them.
void addedOptions(engine::AVC& avc) {
    // These go through applySettings by name. The expected text places their options after -s and
    // -ac, which were set later, and in the opposite order to this list.
    static constexpr engine::JobSetting Added[] = {
        {"FastStart", common::VbTrue}, {"StreamCopy", common::VbTrue},
        {"FitWithin", "1280x720"},     {"EncoderSpeed", "fast"},
        {"VideoQuality", "22"},        {"StretchPicture", common::VbTrue}};
    avc.applySettings(Added);
    avc.VideoSize("320x240");
    avc.AudioChannels("2");
}

void pathsOnly(engine::AVC&) {}

// Booleans count only when exactly -1, so 1 and -2 add neither -deinterlace nor -sameq.
void deInterlaceNotExactlyTrue(engine::AVC& avc) {
    avc.DeInterlace(1);
    avc.SameQuality(-2);
    avc.VideoCodec("flv");
}

void valuesWithBlanks(engine::AVC& avc) {
    avc.VideoSize("640 x 480");
    avc.AudioBitrate("128 -ar 8000");
}

// The rows cover a preset's option order, every setting at once, added options, overwrite flags 0
// and 1 that both omit -y, no settings at all, booleans other than -1, and values with blanks.
// Those values appear unquoted, while both paths are quoted.
const CommandLineCase Cases[] = {
    {"Mp3Preset", mp3Preset, common::VbTrue,
     "\"/music/song.wav\" -y -f mp3 -acodec mp3 -ab 128 -ar 44100 -ac 2 \"/out/song.mp3\""},
    {"EverySettingInToolOrder", everySetting, common::VbTrue,
     "\"/music/song.wav\" -y -b 800 -r 25 -s 640x480 -vcodec mpeg4 -vtag XVID -aspect 4:3 "
     "-bt 64 -f avi -target vcd -bufsize 224 -g 12 -qscale 3 -maxrate 2000 -deinterlace "
     "-sameq -acodec mp3 -atag 0055 -ab 96 -ar 22050 -ac 1 \"/out/song.mp3\""},
    {"AddedOptionsAfterTheDesignedOnes", addedOptions, common::VbTrue,
     "\"/music/song.wav\" -y -s 320x240 -ac 2 -stretch -crf 22 -speed fast -fit 1280x720 -copy "
     "-faststart \"/out/song.mp3\""},
    {"OverWriteZeroGivesNoY", mp3Preset, common::VbFalse,
     "\"/music/song.wav\" -f mp3 -acodec mp3 -ab 128 -ar 44100 -ac 2 \"/out/song.mp3\""},
    {"OverWriteOneGivesNoY", pathsOnly, 1, "\"/music/song.wav\" \"/out/song.mp3\""},
    {"PathsOnly", pathsOnly, common::VbTrue, "\"/music/song.wav\" -y \"/out/song.mp3\""},
    {"BooleansCountOnlyWhenMinusOne", deInterlaceNotExactlyTrue, common::VbFalse,
     "\"/music/song.wav\" -vcodec flv \"/out/song.mp3\""},
    {"ValuesWithBlanksGoInAsTheyAre", valuesWithBlanks, common::VbFalse,
     "\"/music/song.wav\" -s 640 x 480 -ab 128 -ar 8000 \"/out/song.mp3\""},
};

class CommandLineText : public ::testing::TestWithParam<CommandLineCase> {};

// commandLine keeps the text of the attempt that could not start, and the owner gets exactly one
// error.
TEST_P(CommandLineText, IsAssembledCharacterForCharacter) {
    EngineRig rig;
    rig.avc.SourceFile("/music/song.wav");
    rig.avc.DestFile("/out/song.mp3");
    GetParam().configure(rig.avc);
    rig.avc.ConvertMedia(GetParam().overWrite);

    // The tool path is the rig folder joined with the tool's file name, and it appears unquoted,
    // unlike the source and destination.
    const std::string tool = (rig.folder.path() / "brevox.dll").string();
    EXPECT_EQ(rig.avc.commandLine(), tool + " -i " + GetParam().expectedTail);
    EXPECT_EQ(rig.owner.errors, std::vector<std::string>{"Unable to locate brevox.dll"});
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineText, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Here the tool is installed and told to exit 0. The text matches the folder path character for
// character, and the run reaches exactly one Complete with no error.
TEST(WorkedExample, ComesOutCharacterForCharacterWithThisMachinesSeparator) {
    EngineRig rig;
    rig.folder.installTool();
    rig.folder.setBehaviour("exit 0\n");
    rig.avc.SourceFile("/home/user/Music/song.wav");
    rig.avc.DestFile((rig.folder.path() / "Media" / "song.mp3").string());
    mp3Preset(rig.avc);
    rig.avc.ConvertMedia(common::VbTrue);

    const std::string dir = rig.folder.path().string();
    EXPECT_EQ(rig.avc.commandLine(), dir +
                                         "/brevox.dll -i \"/home/user/Music/song.wav\" -y -f "
                                         "mp3 -acodec mp3 -ab 128 -ar 44100 -ac 2 \"" +
                                         dir + "/Media/song.mp3\"");
    EXPECT_TRUE(rig.owner.errors.empty());
    rig.tickUntilComplete();
    EXPECT_EQ(rig.owner.count("Complete"), 1);
}

} // namespace
