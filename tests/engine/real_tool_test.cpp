// The engine with the real converter tool: a tiny WAV made here, converted by the MP3 preset.
#include "engine_fixture.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using enginetest::EngineRig;

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Half a second of a 440 Hz tone, 8 kHz mono 16-bit PCM.
void writeTone(const fs::path& file) {
    constexpr std::uint32_t rate = 8000;
    constexpr std::uint32_t samples = rate / 2;
    constexpr std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    putLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out << "data";
    putLittleEndian(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double value = 8000.0 * std::sin(2.0 * 3.141592653589793 * 440.0 * i / rate);
        putLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }
}

void prepare(EngineRig& rig, const char* audioCodec) {
    rig.folder.installProgram(REAL_TOOL_PATH);
    writeTone(rig.folder.file("我的 歌.wav"));
    rig.avc.SourceFile(rig.folder.file("我的 歌.wav").string());
    rig.avc.DestFile(rig.folder.file("我的 歌.mp3").string());
    rig.avc.ForceFormat("mp3");
    rig.avc.AudioCodec(audioCodec);
    rig.avc.AudioChannels("2");
    rig.avc.AudioBitrate("128");
    rig.avc.AudioSamples("44100");
}

TEST(RealTool, ConvertsAndReportsSuccess) {
    EngineRig rig;
    prepare(rig, "mp3");
    rig.avc.ConvertMedia(common::VbTrue);
    ASSERT_TRUE(rig.owner.errors.empty());
    rig.tickUntilComplete();

    EXPECT_EQ(rig.owner.count("Complete"), 1);
    EXPECT_EQ(rig.avc.outcome(), engine::RunOutcome::Succeeded) << rig.avc.failureReason();
    ASSERT_TRUE(rig.folder.hasFile("我的 歌.mp3"));
    EXPECT_GT(fs::file_size(rig.folder.file("我的 歌.mp3")), 0u);
    EXPECT_FALSE(rig.folder.hasFile("我的 歌.mp3.part"));
}

TEST(RealTool, AFailedConversionGivesItsReasonAndLeavesNoPart) {
    EngineRig rig;
    prepare(rig, "no-such-codec");
    rig.avc.ConvertMedia(common::VbTrue);
    rig.tickUntilComplete();

    EXPECT_EQ(rig.owner.count("Complete"), 1);
    EXPECT_EQ(rig.avc.outcome(), engine::RunOutcome::Failed);
    EXPECT_FALSE(rig.avc.failureReason().empty());
    EXPECT_NE(rig.avc.failureReason().rfind("error:", 0), 0u) << rig.avc.failureReason();
    EXPECT_NE(rig.avc.failureReason().find("no-such-codec"), std::string::npos)
        << rig.avc.failureReason();
    EXPECT_FALSE(rig.folder.hasFile("我的 歌.mp3"));
    EXPECT_FALSE(rig.folder.hasFile("我的 歌.mp3.part"));
}

} // namespace
