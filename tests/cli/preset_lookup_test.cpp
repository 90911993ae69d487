// Preset names as people type them: any case, and close names for a wrong one.
#include "cli/preset_lookup.h"

#include <gtest/gtest.h>

namespace {

// One lookup row, read through GetParam in the parameterised test below.
struct Lookup {
    const char* typed;
    const char* found; // nullptr: no preset
};

class PresetByName : public testing::TestWithParam<Lookup> {};

TEST_P(PresetByName, IgnoresCaseOnly) {
    const presets::Preset* preset = cli::presetNamed(QString::fromUtf8(GetParam().typed));
    if (GetParam().found == nullptr) {
        EXPECT_EQ(preset, nullptr);
        return;
    }
    // The ASSERT ends the test before preset is dereferenced on the next line.
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->name, GetParam().found);
}

// Only letter case is ignored. A missing blank before the parenthesis, a leading space, a short
// form such as "wav", or an empty string finds no preset.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetByName,
    testing::Values(Lookup{"FLV (Flash Live Video)", "FLV (Flash Live Video)"},
                    Lookup{"wave (wav)", "WAVE (WAV)"},
                    Lookup{"IPOD NANO (MP3)", "iPOD Nano (MP3)"},
                    Lookup{"custom format", "Custom Format"},
                    Lookup{"WMV(WindowsMedia-Best Quality)", "WMV(WindowsMedia-Best Quality)"},
                    Lookup{"WAVE(WAV)", nullptr}, Lookup{" WAVE (WAV)", nullptr},
                    Lookup{"wav", nullptr}, Lookup{"", nullptr}));

// For "mp3", exactly these five names come back in this order. A wrong word or missing parentheses
// still puts the intended preset first. Text that shares nothing with any name, or is only
// punctuation, gives an empty list.
TEST(ClosePresetNames, NameWhatTheUserProbablyMeant) {
    const QStringList mp3 = cli::closePresetNames(QStringLiteral("mp3"));
    EXPECT_EQ(mp3, QStringList({"iPOD Nano (MP3)", "iPOD Mini (MP3)", "iPOD Shuffle (MP3)",
                                "MPEG Layer-3 (MP3 128K)", "MPEG Layer-3 (MP3 320K)"}));
    EXPECT_EQ(cli::closePresetNames(QStringLiteral("Sony PSP Normal")).value(0),
              QStringLiteral("Sony PSP (Normal)"));
    EXPECT_EQ(cli::closePresetNames(QStringLiteral("Quicktime MOVE")).value(0),
              QStringLiteral("QuickTime MOV"));
    EXPECT_TRUE(cli::closePresetNames(QStringLiteral("custom")).contains("Custom Format"));
    EXPECT_TRUE(cli::closePresetNames(QStringLiteral("zzzzqqqq")).isEmpty());
    EXPECT_TRUE(cli::closePresetNames(QStringLiteral("()")).isEmpty());
}

} // namespace
