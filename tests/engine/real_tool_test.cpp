// The engine with the real converter tool: a tiny WAV made here, converted by the MP3 preset.
#include "engine_fixture.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using enginetest::EngineRig;

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 440 Hz tone, 8 kHz mono 16-bit PCM, half a second unless told.
void writeTone(const fs::path& file, std::uint32_t halfSeconds = 1) {
    constexpr std::uint32_t rate = 8000;
    const std::uint32_t samples = rate / 2 * halfSeconds;
    const std::uint32_t dataBytes = samples * 2;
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

void prepare(EngineRig& rig, const char* audioCodec, std::uint32_t halfSeconds = 1) {
    rig.folder.installProgram(REAL_TOOL_PATH);
    writeTone(rig.folder.file("我的 歌.wav"), halfSeconds);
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
    EXPECT_TRUE(rig.folder.partFiles().empty());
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
    EXPECT_TRUE(rig.folder.partFiles().empty());
}

// The stop ends the tool at once, before it can tidy up: the engine removes the temporary file
// the tool announced, and an earlier destination stays as it was.
TEST(RealTool, AStopInMidRunLeavesNoTemporaryFileAndKeepsTheEarlierDestination) {
    EngineRig rig;
    prepare(rig, "mp3", 2 * 600);
    std::ofstream(rig.folder.file("我的 歌.mp3")) << "earlier result";
    rig.avc.ConvertMedia(common::VbTrue);
    ASSERT_TRUE(rig.avc.running());
    bool written = false;
    for (int tick = 0; tick < 3000 && !written && rig.avc.running(); ++tick) {
        rig.timer.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const std::string& name : rig.folder.partFiles()) {
            std::error_code error;
            written = written || fs::file_size(rig.folder.file(name), error) > 0;
        }
    }
    ASSERT_TRUE(written);

    rig.avc.CancelConvert();
    rig.tickUntilComplete();

    EXPECT_EQ(rig.avc.outcome(), engine::RunOutcome::Stopped);
    EXPECT_TRUE(rig.folder.partFiles().empty());
    std::ifstream in(rig.folder.file("我的 歌.mp3"));
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "earlier result");
}

// A tool held where it is (its program was suspended) still takes a stop itself: the stop
// lets it go on, so it removes its temporary file and ends without the kill after the grace,
// which only a tick would send.
TEST(RealTool, APausedToolTakesTheStopItself) {
    EngineRig rig;
    prepare(rig, "mp3", 2 * 600);
    rig.avc.ConvertMedia(common::VbTrue);
    for (int tick = 0; tick < 3000 && rig.folder.partFiles().empty() && rig.avc.running(); ++tick) {
        rig.timer.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(rig.folder.partFiles().empty());

    rig.avc.pauseTool();
    for (int i = 0; i < 3000 && enginetest::childStates() != "T"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(enginetest::childStates(), "T");
    rig.avc.CancelConvert();
    enginetest::waitUntilNoChildRuns();
    EXPECT_TRUE(enginetest::runningChildren().empty()) << "the paused tool never took the stop";
    rig.tickUntilComplete();

    EXPECT_EQ(rig.avc.outcome(), engine::RunOutcome::Stopped);
    EXPECT_TRUE(rig.folder.partFiles().empty());
}

// Ticks with hardly a pause until Complete.
void tickBriskly(EngineRig& rig) {
    while (rig.owner.count("Complete") == 0 && rig.timer.tick())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stop aimed at the end of a run, where the tool renames its finished file onto the
// destination: the outcome agrees with the disk wherever the stop lands. Succeeded means the
// new file is in place; Stopped means the earlier one is untouched; nothing is left behind.
TEST(RealTool, AStopAtTheEndOfARunIsReportedAsTheDiskShowsIt) {
    EngineRig rig;
    rig.folder.installProgram(REAL_TOOL_PATH);
    writeTone(rig.folder.file("tone.wav"));
    const fs::path destination = rig.folder.file("tone.wav.out");
    const auto start = [&] {
        std::ofstream(destination, std::ios::trunc) << "earlier result";
        rig.owner.events.clear();
        rig.avc.SourceFile(rig.folder.file("tone.wav").string());
        rig.avc.DestFile(destination.string());
        rig.avc.ForceFormat("wav");
        rig.avc.ConvertMedia(common::VbTrue);
        EXPECT_TRUE(rig.avc.running());
    };
    std::chrono::microseconds longest{0};
    for (int i = 0; i < 3; ++i) {
        const auto begun = std::chrono::steady_clock::now();
        start();
        tickBriskly(rig);
        ASSERT_EQ(rig.avc.outcome(), engine::RunOutcome::Succeeded) << rig.avc.logText();
        longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - begun));
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // From a third of the way through to well past the usual end.
    std::uniform_int_distribution<long> delay(longest.count() / 3, longest.count() * 3 / 2);

    for (int i = 0; i < 150 && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        start();
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        rig.avc.CancelConvert();
        tickBriskly(rig);

        EXPECT_TRUE(rig.folder.partFiles().empty());
        switch (rig.avc.outcome()) {
        case engine::RunOutcome::Succeeded:
            EXPECT_TRUE(contentOf(destination) != "earlier result")
                << "reported done, but not replaced\n"
                << rig.avc.logText();
            break;
        case engine::RunOutcome::Stopped:
            EXPECT_TRUE(contentOf(destination) == "earlier result")
                << "reported stopped, but replaced\n"
                << rig.avc.logText();
            break;
        default:
            ADD_FAILURE() << rig.avc.logText();
        }
    }
}

// The tool takes the stop signals itself and ends 128 + the signal; sent by someone else,
// that is a failure the engine names by its signal, never by the tool's last progress line.
class StoppedFromOutside : public ::testing::TestWithParam<int> {};

TEST_P(StoppedFromOutside, IsAFailureNamedByItsSignal) {
    EngineRig rig;
    prepare(rig, "mp3", 2 * 600);
    rig.avc.ConvertMedia(common::VbTrue);
    for (int tick = 0;
         tick < 3000 && rig.avc.running() && rig.avc.progress().convertedSeconds <= 0.0; ++tick) {
        rig.timer.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::vector<pid_t> tools = enginetest::runningChildren();
    ASSERT_EQ(tools.size(), 1u);
    ::kill(tools.front(), GetParam());
    rig.tickUntilComplete();

    EXPECT_EQ(rig.avc.outcome(), engine::RunOutcome::Failed);
    EXPECT_EQ(rig.avc.failureReason(),
              std::string("转换程序被外部信号 SIG") + ::sigabbrev_np(GetParam()) + " 结束");
    EXPECT_EQ(rig.avc.failureCategory(), engine::FailureCategory::EndedUnexpectedly);
    EXPECT_TRUE(rig.folder.partFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedFromOutside,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const auto& row) { return std::string(::sigabbrev_np(row.param)); });

// Each kind of failure the real tool can run into comes with its category.
struct RealFailureCase {
    const char* name;
    std::function<void(EngineRig&)> change; // after the MP3 preset
    engine::FailureCategory category;
};

const RealFailureCase RealFailureCases[] = {
    {"TextIsNoMedia",
     [](EngineRig& rig) {
         std::ofstream(rig.folder.file("notes.wav")) << "Shopping list: milk, bread.\n";
         rig.avc.SourceFile(rig.folder.file("notes.wav").string());
     },
     engine::FailureCategory::NotMedia},
    {"AudioIntoAVideoOnlyFormat",
     [](EngineRig& rig) {
         rig.avc.AudioCodec("");
         rig.avc.ForceFormat("h264");
         rig.avc.DestFile(rig.folder.file("tone.h264").string());
     },
     engine::FailureCategory::NoUsableStream},
    {"MissingSource",
     [](EngineRig& rig) { rig.avc.SourceFile(rig.folder.file("gone.wav").string()); },
     engine::FailureCategory::SourceUnreadable},
    {"MissingDestinationFolder",
     [](EngineRig& rig) { rig.avc.DestFile(rig.folder.file("no/such/out.mp3").string()); },
     engine::FailureCategory::OutputUnwritable},
    {"UnknownCodec", [](EngineRig& rig) { rig.avc.AudioCodec("no-such-codec"); },
     engine::FailureCategory::UnsupportedSetting},
    {"NonsenseBitrate", [](EngineRig& rig) { rig.avc.AudioBitrate("lots"); },
     engine::FailureCategory::UnsupportedSetting},
};

class RealFailures : public ::testing::TestWithParam<RealFailureCase> {};

TEST_P(RealFailures, ComeWithTheirCategory) {
    EngineRig rig;
    prepare(rig, "mp3");
    GetParam().change(rig);
    rig.avc.ConvertMedia(common::VbTrue);
    ASSERT_TRUE(rig.owner.errors.empty());
    rig.tickUntilComplete();

    ASSERT_EQ(rig.avc.outcome(), engine::RunOutcome::Failed) << rig.avc.logText();
    EXPECT_EQ(rig.avc.failureCategory(), GetParam().category) << rig.avc.logText();
    EXPECT_FALSE(rig.avc.failureReason().empty());
    EXPECT_NE(rig.avc.logText().find("\nerror: " + rig.avc.failureReason() + "\n"),
              std::string::npos)
        << rig.avc.logText();
}

INSTANTIATE_TEST_SUITE_P(Table, RealFailures, ::testing::ValuesIn(RealFailureCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A folder on a tiny file system of its own, seen only by this process and the tools it
// starts; unmounted with the object.
class TinyFolder {
public:
    TinyFolder(const fs::path& folder, const char* size) : m_folder(folder) {
        fs::create_directory(folder);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        const std::string options = std::string("size=") + size;
        m_mounted = ::mount("tiny", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TinyFolder() {
        if (m_mounted)
            ::umount(m_folder.c_str());
    }
    TinyFolder(const TinyFolder&) = delete;
    TinyFolder& operator=(const TinyFolder&) = delete;
    bool mounted() const { return m_mounted; }

private:
    fs::path m_folder;
    bool m_mounted = false;
};

TEST(RealFailures, AFullDiskIsNamedSo) {
    EngineRig rig;
    prepare(rig, "mp3");
    writeTone(rig.folder.file("long.wav"), 20); // ten seconds: some 160 KB of MP3
    TinyFolder tiny(rig.folder.file("tiny"), "16k");
    if (!tiny.mounted())
        GTEST_SKIP() << "no private mount namespace for a small file system here";
    rig.avc.SourceFile(rig.folder.file("long.wav").string());
    rig.avc.DestFile(rig.folder.file("tiny/long.mp3").string());
    rig.avc.ConvertMedia(common::VbTrue);
    rig.tickUntilComplete();

    ASSERT_EQ(rig.avc.outcome(), engine::RunOutcome::Failed) << rig.avc.logText();
    EXPECT_EQ(rig.avc.failureCategory(), engine::FailureCategory::DiskFull) << rig.avc.logText();
    EXPECT_TRUE(fs::is_empty(rig.folder.file("tiny")));
}

} // namespace
