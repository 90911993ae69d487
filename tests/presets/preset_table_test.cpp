/*
 * Checks each preset's extension and the command line the engine assembles from it, and the order
 * and lookup of the preset lists. A preset is found by name, turned into settings by settingsOf
 * and applied to an engine::AVC together with a fixed source and a destination under the program
 * folder. The line is then read back from the engine. The program folder is a fresh empty
 * temporary directory, so the tool is never found; the engine raises exactly one error, which
 * EngineOwner records. The list tests pin the designed names, the added names, and the accepted
 * names with Custom Format between them, and they check that lookup matches names only exactly.
 */
#include "engine/avc.h"
#include "fake_timer.h"
#include "presets/preset_table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using presets::findPreset;

// Records what the engine raises.
struct EngineOwner : engine::AVCEvents {
    // Only errors matter here; the conversion and completion events are ignored.
    void Converting() override {}
    void Complete() override {}
    void ErrorEvent(std::string& ErrorMessage) override { errors.push_back(ErrorMessage); }
    // Kept in the order raised, so a test can require exactly one message.
    std::vector<std::string> errors;
};

// One row per preset, keyed by the exact name that findPreset must accept.
struct PresetCase {
    const char* name;
    const char* extension;
    const char* options; // what the tool receives between the source and the destination
};

// The options each preset must give, written out by hand in the tool's order.
const PresetCase Cases[] = {
    {"FLV (Flash Live Video)", ".flv",
     "-y -b 360 -r 25 -s 352x288 -vcodec h263 -acodec mp3 -ab 64 -ar 22050 -ac 1 "},
    {"MPEG (Max Compatible)", ".mpg",
     "-y -r 29.97 -vcodec mpeg1video -deinterlace -sameq -ar 44100 -ac 2 "},
    {"MPEG (Best Quality)", ".mpg", "-y -r 29.97 -vcodec mpeg1video -deinterlace -sameq -ac 2 "},
    {"WMV(WindowsMedia-Compatible)", ".wmv",
     "-y -vcodec wmv2 -deinterlace -sameq -ar 44100 -ac 2 "},
    {"WMV(WindowsMedia-Best Quality)", ".wmv", "-y -vcodec wmv2 -deinterlace -sameq -ac 2 "},
    {"RM (RealONE/RealPlayer)", ".rm", "-y -vcodec rv20 -deinterlace -sameq -ar 44100 -ac 2 "},
    {"AVI (MPEG4-DivX-Compatible)", ".avi",
     "-y -b 360 -r 29.97 -s 640x480 -vcodec mpeg4 -deinterlace -sameq -ab 48 -ar 22050 -ac 2 "},
    {"AVI (MPEG4-DivX-Best Quality)", ".avi",
     "-y -b 360 -r 29.97 -s 640x480 -vcodec mpeg4 -deinterlace -sameq -ac 2 "},
    {"AVI (MPEG4-XviD-Compatible)", ".avi",
     "-y -b 360 -r 29.97 -s 640x480 -vcodec xvid -deinterlace -sameq -ab 48 -ar 22050 -ac 2 "},
    {"AVI (MPEG4-XviD-Best Quality)", ".avi",
     "-y -b 360 -r 29.97 -s 640x480 -vcodec xvid -deinterlace -sameq -ac 2 "},
    {"QuickTime MOV", ".mov",
     "-y -b 360 -r 29.97 -s 320x240 -deinterlace -sameq -acodec aac -ab 48 -ar 44100 -ac 2 "},
    {"Sony PSP (Normal)", ".avi",
     "-y -b 512 -r 29.97 -s 368x208 -vcodec xvid -acodec aac -ab 64 -ar 24000 -ac 2 "},
    {"Sony PSP (Excellent Quality)", ".avi",
     "-y -b 768 -r 29.97 -s 368x208 -vcodec xvid -acodec aac -ab 64 -ar 24000 -ac 2 "},
    {"Sony PSP (Minimal Size)", ".avi",
     "-y -b 216 -r 29.97 -s 160x112 -vcodec xvid -acodec aac -ab 64 -ar 24000 -ac 2 "},
    {"Sony PSP (PSP AVC)", ".avi",
     "-y -b 400 -r 29.97 -s 368x208 -vcodec h264 -bufsize 128 -g 250 -qscale 25 -maxrate 1500 "
     "-acodec aac -ab 128 -ar 48000 -ac 2 "},
    {"Zune MPEG-4 Video", ".avi",
     "-y -b 1500 -r 29.97 -s 320x240 -vcodec mpeg4 -acodec aac -ab 128 -ar 48000 -ac 2 "},
    {"Zune MPEG-4 AVC", ".avi",
     "-y -b 1500 -r 29.97 -s 320x240 -vcodec h264 -bufsize 128 -g 250 -qscale 25 -maxrate 1500 "
     "-acodec aac -ab 64 -ar 48000 -ac 2 "},
    {"Zune WMV", ".wmv",
     "-y -b 1500 -r 29.97 -s 320x240 -vcodec wmv2 -acodec mp3 -ab 128 -ar 48000 -ac 2 "},
    {"3GP (for Mobile)", ".3gp",
     "-y -b 120 -r 11 -s 176x144 -vcodec h263 -bt 60 -acodec amr_nb -ab 48 -ar 8000 -ac 1 "},
    {"3G2 (for Mobile)", ".3g2",
     "-y -b 120 -r 11 -s 176x144 -vcodec mpeg4 -bt 60 -acodec amr_nb -ab 48 -ar 8000 -ac 1 "},
    {"iPhone Video", ".mpg",
     "-y -b 1200 -s 320x240 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 80 -ar 44100 -ac 2 "},
    {"iPOD Video (320x240) MPEG4", ".mpg",
     "-y -b 512 -s 320x240 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 64 -ar 44100 -ac 2 "},
    {"iPOD Video2 (640x480) MPEG4", ".mpg",
     "-y -b 1200 -s 640x480 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 80 -ar 44100 -ac 2 "},
    {"iPOD Nano (MP3)", ".mp3", "-y -acodec mp3 "},
    {"iPOD Mini (MP3)", ".mp3", "-y -acodec mp3 "},
    {"iPOD Shuffle (MP3)", ".mp3", "-y -acodec mp3 "},
    {"MPEG Layer-3 (MP3 128K)", ".mp3", "-y -f mp3 -acodec mp3 -ab 128 -ar 44100 -ac 2 "},
    {"MPEG Layer-3 (MP3 320K)", ".mp3", "-y -f mp3 -acodec mp3 -ab 320 -ar 44100 -ac 2 "},
    {"WAVE (WAV)", ".wav", "-y -f wav -acodec pcm_s16le -ab 128 -ar 41000 -ac 2 "},
    {"Custom Format", ".avi",
     "-y -b 360 -r 29.97 -s 640x480 -vcodec xvid -deinterlace -sameq -ac 2 "},
};

// The presets for today's players, after the designed ones.
const PresetCase AddedCases[] = {
    {"MP4 (H.264/AAC)", ".mp4",
     "-y -vcodec h264 -deinterlace -acodec aac -ab 160 -ac 2 -crf 22 -speed fast -faststart "},
    {"MP4 (H.264/AAC, 720p)", ".mp4",
     "-y -vcodec h264 -deinterlace -acodec aac -ab 160 -ac 2 -crf 22 -speed fast -fit 1280x720 -faststart "},
    {"MP4 (仅换容器，不重新编码)", ".mp4",
     "-y -vcodec h264 -deinterlace -acodec aac -ab 160 -ac 2 -crf 22 -speed fast -copy -faststart "},
    {"WebM (VP9/Opus)", ".webm",
     "-y -vcodec libvpx-vp9 -deinterlace -acodec libopus -ab 128 -ac 2 -crf 32 -speed 6 "},
    {"M4A (AAC 256K)", ".m4a", "-y -acodec aac -ab 256 -ac 2 -faststart "},
    {"FLAC (无损)", ".flac", "-y -acodec flac "},
    {"Opus (128K)", ".opus", "-y -acodec libopus -ab 128 -ac 2 "},
};

// The command line an engine without its tool assembles for a preset (nothing is started).
std::string commandLineFor(const presets::Preset& preset, const std::string& programFolder,
                           EngineOwner& owner) {
    // The engine gets a fake timer, so nothing runs between the calls below.
    testsupport::FakeTimer timer;
    engine::AVC avc(owner, timer, programFolder);
    // The preset reaches the engine only through settingsOf, so a wrong conversion from row to
    // settings fails here just as a wrong row would.
    avc.applySettings(presets::settingsOf(preset));
    avc.SourceFile("/music/song.wav");
    // Built the same way as the destination in the test, so the two quoted paths agree.
    avc.DestFile(programFolder + "/Media/song" + std::string(preset.extension));
    avc.ConvertMedia(common::VbTrue);
    // The line is read after ConvertMedia, which has already failed to find the tool; it is still
    // assembled, as the test's error check and line check together require.
    return avc.commandLine();
}

// Each case gets its own temporary program folder, empty and removed when the fixture ends.
class PresetTableTest : public testing::TestWithParam<PresetCase> {
protected:
    QTemporaryDir m_programFolder;
};

TEST_P(PresetTableTest, GivesItsExtensionAndExactlyItsOptions) {
    const PresetCase& expected = GetParam();
    const presets::Preset* preset = findPreset(expected.name);
    // ASSERT stops the case here, so the dereference below never sees a null preset.
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->extension, expected.extension);

    const std::string folder = m_programFolder.path().toStdString();
    EngineOwner owner;
    const std::string destination = folder + "/Media/song" + expected.extension;
    // For the first row this is folder + "/brevox.dll -i \"/music/song.wav\" -y -b 360 … -ac 1 \""
    // + folder + "/Media/song.flv\"": options follow the quoted source verbatim, and their
    // trailing space separates them from the quoted destination.
    EXPECT_EQ(commandLineFor(*preset, folder, owner),
              folder + "/brevox.dll -i \"/music/song.wav\" " + expected.options + "\"" +
                  destination + "\"");
    // Without the tool nothing starts; the engine says so.
    EXPECT_EQ(owner.errors, std::vector<std::string>{"Unable to locate brevox.dll"});
}

// The designed rows, Custom Format included, and the added rows run through the same test.
INSTANTIATE_TEST_SUITE_P(AllPresets, PresetTableTest, testing::ValuesIn(Cases));
INSTANTIATE_TEST_SUITE_P(AddedPresets, PresetTableTest, testing::ValuesIn(AddedCases));

// Cases holds 30 rows with Custom Format last; only the first 29 are compared, and the second loop
// checks that Custom Format is absent from the list.
TEST(PresetListTest, HoldsTheTwentyNineNamesInOrderWithoutCustomFormat) {
    const auto listed = presets::listedPresets();
    ASSERT_EQ(listed.size(), 29u);
    for (std::size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i].name, Cases[i].name) << "row " << i + 1;
    for (const auto& preset : listed)
        EXPECT_NE(preset.name, "Custom Format");
}

// Each added name is compared with all 30 designed names, Custom Format included, so no added
// preset can take a designed one's name.
TEST(PresetListTest, AddedPresetsComeInTheirOrderAndNoneIsADesignedOne) {
    const auto added = presets::addedPresets();
    ASSERT_EQ(added.size(), std::size(AddedCases));
    for (std::size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(added[i].name, AddedCases[i].name) << "added row " << i + 1;
        for (const PresetCase& designed : Cases)
            EXPECT_NE(added[i].name, designed.name);
    }
}

// The accepted names are the 30 designed rows in order, Custom Format 30th, then the added rows:
// 37 names in all.
TEST(PresetListTest, AcceptedNamesAreTheListThenCustomFormatThenTheAddedEachFound) {
    const std::vector<std::string_view> names = presets::acceptedNames();
    std::vector<std::string_view> expected;
    for (const PresetCase& c : Cases)
        expected.push_back(c.name);
    for (const PresetCase& c : AddedCases)
        expected.push_back(c.name);
    // ASSERT, so the lookup loop only runs once the two lists agree.
    ASSERT_EQ(names, expected);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Checking the returned entry's name shows that each name finds its own entry and not
        // another one.
        ASSERT_NE(findPreset(names[i]), nullptr) << names[i];
        EXPECT_EQ(findPreset(names[i])->name, names[i]);
    }
}

// Lower case, leading or trailing spaces, the empty string and a bare prefix all fail, so lookup
// neither folds case, trims nor matches prefixes.
TEST(PresetListTest, NamesMatchExactlyAndCaseSensitively) {
    for (const char* nearMiss : {"flv (flash live video)", "FLV (Flash Live Video) ", "", "WAVE",
                                 "custom format", " Custom Format"})
        EXPECT_EQ(findPreset(nearMiss), nullptr) << nearMiss;
}

} // namespace
