// The output file: written into a temporary file of the run's own, renamed onto the
// destination only when whole; nothing that stood there before is opened or removed; names of
// any kind stay on one output line.
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace tool_test;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The byte count of a "done: NAME (N bytes)" line; -1 for any other line.
long long doneBytes(const std::string& line) {
    const auto open = line.rfind(" (");
    if (!line.starts_with("done: ") || open == std::string::npos) {
        return -1;
    }
    return std::stoll(line.substr(open + 2));
}

class OutputSafety : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        writeWav(s_folder->path() / "short.wav", 44100, 2, 1.0);
        writeWav(s_folder->path() / "long.wav", 44100, 2, 60.0);
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    static fs::path file(const std::string& name) { return s_folder->path() / name; }
    static TempFolder* s_folder;
};

TempFolder* OutputSafety::s_folder = nullptr;

struct PlantCase {
    const char* name;
    void (*plant)(const fs::path& at, const fs::path& target);
};

const PlantCase plantCases[] = {
    {"SymbolicLink",
     [](const fs::path& at, const fs::path& target) { fs::create_symlink(target, at); }},
    {"HardLink",
     [](const fs::path& at, const fs::path& target) { fs::create_hard_link(target, at); }},
    {"Fifo", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
};

class Planted : public OutputSafety, public ::testing::WithParamInterface<PlantCase> {};

// Whatever stands at a name the unfinished output could take is neither written through nor
// removed.
TEST_P(Planted, AtThePartNameIsLeftAlone) {
    const std::string name = GetParam().name;
    const fs::path target = file(name + "-target");
    std::ofstream(target) << "precious";
    const fs::path destination = file(name + ".mp3");
    const fs::path planted = destination.string() + ".part";
    GetParam().plant(planted, target);
    const fs::file_type type = fs::symlink_status(planted).type();

    const ToolRun run = runTool({"-i", file("short.wav").string(), "-y", destination.string()});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(readAll(target), "precious");
    EXPECT_EQ(fs::symlink_status(planted).type(), type);
    EXPECT_GT(probeMedia(destination).audio->decodedSamples, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Planted, ::testing::ValuesIn(plantCases),
                         [](const auto& param) { return std::string(param.param.name); });

struct BesideCase {
    const char* name;
    const char* source; // of the run beside the long one
    bool succeeds;
};

class Beside : public OutputSafety, public ::testing::WithParamInterface<BesideCase> {};

// A second run into the same destination while the first is writing (the first is held still
// meanwhile, so the two surely overlap): neither mixes into the other's file, each tells the
// truth, and the destination is the whole result of the run that finished last.
TEST_P(Beside, ARunIntoTheSameDestinationKeepsBothRunsWhole) {
    const fs::path destination = file(std::string(GetParam().name) + ".mp3");
    RunningTool first({"-i", file("long.wav").string(), "-y", destination.string()});
    ASSERT_TRUE(first.waitForLine("output:"));
    first.signal(SIGSTOP);

    const ToolRun second =
        runTool({"-i", file(GetParam().source).string(), "-y", destination.string()});
    first.signal(SIGCONT);
    const ToolRun firstRun = first.finish();

    EXPECT_EQ(firstRun.exitCode, 0) << firstRun.output;
    EXPECT_EQ(second.exitCode == 0, GetParam().succeeds) << second.output;
    EXPECT_TRUE(second.lastLine().starts_with(GetParam().succeeds ? "done: " : "error: "))
        << second.output;
    ASSERT_TRUE(fs::exists(destination));
    EXPECT_EQ(static_cast<long long>(fs::file_size(destination)), doneBytes(firstRun.lastLine()))
        << firstRun.output;
    const MediaInfo media = probeMedia(destination);
    EXPECT_NEAR(media.durationSeconds, 60.0, 0.5);
    EXPECT_EQ(media.decodeErrors, 0);
    EXPECT_TRUE(partFiles(s_folder->path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, Beside,
                         ::testing::Values(BesideCase{"AWholeRun", "short.wav", true},
                                           BesideCase{"ARunWithoutSource", "absent.wav", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(OutputSafety, ADestinationNameOfAlmostTheLongestLengthConverts) {
    const fs::path destination = file(std::string(249, 'n') + ".mp3"); // 253 bytes
    const ToolRun run = runTool({"-i", file("short.wav").string(), "-y", destination.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(destination));
    EXPECT_TRUE(partFiles(s_folder->path()).empty());
}

struct SameFileCase {
    const char* name;
    void (*make)(const fs::path& source, const fs::path& destination);
    bool overwrite;
};

void sameName(const fs::path&, const fs::path&) {}

const SameFileCase sameFileCases[] = {
    {"SameNameWithOverwrite", sameName, true},
    {"SameNameWithoutOverwrite", sameName, false},
    {"SymbolicLinkToTheSource",
     [](const fs::path& source, const fs::path& at) { fs::create_symlink(source, at); }, true},
    {"HardLinkToTheSource",
     [](const fs::path& source, const fs::path& at) { fs::create_hard_link(source, at); }, true},
};

class SameFile : public OutputSafety, public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(SameFile, IsRefusedAndTheSourceStaysAsItWas) {
    const std::string name = GetParam().name;
    const fs::path source = file(name + ".wav");
    fs::copy_file(file("short.wav"), source);
    const fs::path destination = GetParam().make == sameName ? source : file(name + "-out.wav");
    GetParam().make(source, destination);
    std::vector<std::string> arguments{"-i", source.string()};
    if (GetParam().overwrite) {
        arguments.push_back("-y");
    }
    arguments.push_back(destination.string());

    const ToolRun run = runTool(arguments);

    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.lastLine().starts_with("error: ")) << run.output;
    EXPECT_NE(run.lastLine().find("source"), std::string::npos) << run.output;
    EXPECT_EQ(readAll(source), readAll(file("short.wav")));
    EXPECT_TRUE(partFiles(s_folder->path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SameFile, ::testing::ValuesIn(sameFileCases),
                         [](const auto& param) { return std::string(param.param.name); });

bool isOneLine(const std::string& line) {
    for (const char c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// A source and a destination named with a line feed, a carriage return and other control
// characters, the destination beginning with a dash: every event stays on its own line.
TEST_F(OutputSafety, NamesWithLineBreaksAndControlCharactersStayOnOneLine) {
    const std::string source = "in\nput\x01.wav";
    const std::string destination = "-out\r\x7f.wav";
    fs::copy_file(file("short.wav"), file(source));
    const fs::path previous = fs::current_path();
    fs::current_path(s_folder->path());
    const ToolRun run = runTool({"-i", source, "-y", destination});
    const ToolRun missing = runTool({"-i", "no\nsuch.wav", "-y", destination});
    fs::current_path(previous);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(file(destination)));
    for (const std::string& line : run.lines()) {
        EXPECT_TRUE(isOneLine(line)) << line;
    }
    const std::string output = run.output;
    EXPECT_NE(output.find("input: \"in\\nput\\x01.wav\""), std::string::npos) << output;
    EXPECT_NE(output.find("output: \"-out\\r\\x7f.wav\""), std::string::npos) << output;
    EXPECT_NE(output.find("done: \"-out\\r\\x7f.wav\""), std::string::npos) << output;
    ASSERT_EQ(missing.lines().size(), 2u) << missing.output;
    EXPECT_EQ(missing.lines().front(), "failure: source-unreadable") << missing.output;
    EXPECT_TRUE(missing.lastLine().starts_with("error: ")) << missing.output;
    EXPECT_NE(missing.lastLine().find("no\\nsuch.wav"), std::string::npos) << missing.output;
}

// A name that is not UTF-8, or holds a C1 control, is opened and written under its own bytes;
// its lines are valid UTF-8 and name it with escapes the engine reads back.
TEST_F(OutputSafety, NamesThatAreNotUtf8AreConvertedUnderTheirOwnBytes) {
    const std::string source = "caf\xe9\xc2\x9b.wav";
    const std::string destination = "caf\xe9\xc2\x9b-out.wav";
    fs::copy_file(file("short.wav"), file(source));
    const ToolRun run = runTool({"-i", file(source).string(), "-y", file(destination).string()});

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::exists(file(destination)));
    EXPECT_NE(run.output.find("caf\\xe9\\xc2\\x9b.wav\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("done: \"" + file("caf").string() + "\\xe9\\xc2\\x9b-out.wav\""),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find('\xe9'), std::string::npos) << run.output;
}

} // namespace
