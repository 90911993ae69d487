// The output file: written into a temporary file of the run's own, renamed onto the
// destination only when whole; nothing that stood there before is opened or removed, nor is a
// destination that is not a regular file; leftovers of dead runs go; names of any kind stay on
// one output line.
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// The path in a "temporary: "NAME" (device D, inode I)" line; names here need no unescaping.
fs::path announcedPath(const std::string& output) {
    const std::string marker = "temporary: \"";
    const auto at = output.find(marker);
    if (at == std::string::npos) {
        return {};
    }
    const auto from = at + marker.size();
    return output.substr(from, output.find('"', from) - from);
}

struct OddNodeCase {
    const char* name;
    void (*make)(const fs::path& at);
    bool overwrite;
};

void makeFifo(const fs::path& at) {
    ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
}

void makeSocket(const fs::path& at) {
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", at.c_str());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(listening);
}

void linkToDevice(const fs::path& at) {
    fs::create_symlink("/dev/null", at);
}

const OddNodeCase oddNodeCases[] = {
    {"FifoWithOverwrite", makeFifo, true},
    {"FifoWithoutOverwrite", makeFifo, false},
    {"SocketWithOverwrite", makeSocket, true},
    {"SocketWithoutOverwrite", makeSocket, false},
    {"LinkToADevice", linkToDevice, true},
    {"LinkToADeviceWithoutOverwrite", linkToDevice, false},
};

class OddNode : public OutputSafety, public ::testing::WithParamInterface<OddNodeCase> {};

// A destination that exists and is not a regular file (the habit of writing to /dev/null)
// is refused, and the node stays what it was.
TEST_P(OddNode, AsTheDestinationIsRefusedAndLeftAsItWas) {
    const fs::path destination = file(GetParam().name);
    GetParam().make(destination);
    const fs::file_type type = fs::symlink_status(destination).type();
    std::vector<std::string> arguments{"-i", file("short.wav").string(), "-f", "mp3"};
    if (GetParam().overwrite) {
        arguments.push_back("-y");
    }
    arguments.push_back(destination.string());

    const ToolRun run = runTool(arguments);

    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.lastLine().starts_with("error: ")) << run.output;
    EXPECT_NE(run.lastLine().find("not a regular file"), std::string::npos) << run.output;
    EXPECT_EQ(fs::symlink_status(destination).type(), type);
    EXPECT_TRUE(partFiles(s_folder->path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, OddNode, ::testing::ValuesIn(oddNodeCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Without -y, a destination that appears while the run works is still not replaced: the run
// ends with an error and what appeared stays as it is.
TEST_F(OutputSafety, ADestinationThatAppearsMidRunIsNotReplacedWithoutOverwrite) {
    const fs::path destination = file("appearing.mp3");
    RunningTool tool({"-i", file("long.wav").string(), destination.string()});
    ASSERT_TRUE(tool.waitForLine("output:"));
    tool.signal(SIGSTOP);
    std::ofstream(destination) << "appeared meanwhile";
    tool.signal(SIGCONT);
    const ToolRun run = tool.finish();

    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.lastLine().starts_with("error: ")) << run.output;
    EXPECT_EQ(readAll(destination), "appeared meanwhile");
    EXPECT_TRUE(partFiles(s_folder->path()).empty());
}

// The tool's own stop removes its temporary file only while the name still holds that very
// file: one put in its place stays.
TEST_F(OutputSafety, AStopLeavesAFilePutInPlaceOfTheTemporaryOne) {
    TempFolder folder;
    RunningTool tool({"-i", file("long.wav").string(), "-y", (folder / "out.mp3").string()});
    ASSERT_TRUE(tool.waitForLine("output:"));
    tool.signal(SIGSTOP);
    const fs::path temporary = announcedPath(tool.outputSoFar());
    ASSERT_FALSE(temporary.empty()) << tool.outputSoFar();
    fs::rename(temporary, folder / "moved away");
    std::ofstream(temporary) << "someone else's";
    tool.signal(SIGTERM);
    tool.signal(SIGCONT);
    const ToolRun run = tool.finish();

    EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.output;
    EXPECT_EQ(readAll(temporary), "someone else's");
    EXPECT_FALSE(fs::exists(folder / "out.mp3"));
}

// A run that starts in a folder removes the temporary files that killed runs left there (their
// lock is free), and leaves alone the one of a run that still lives, even a stopped one, and
// anything else that merely looks like one.
TEST_F(OutputSafety, LeftoversOfKilledRunsGoAndALiveRunsFileStays) {
    TempFolder folder;
    const fs::path precious = folder / "precious";
    std::ofstream(precious) << "precious";
    fs::create_symlink(precious, folder / ".brevox-00000000000000aa.part");
    std::ofstream(folder / "notes.part") << "mine";

    RunningTool killed({"-i", file("long.wav").string(), "-y", (folder / "killed.mp3").string()});
    ASSERT_TRUE(killed.waitForLine("output:"));
    const fs::path leftover = announcedPath(killed.outputSoFar());
    killed.signal(SIGKILL);
    killed.finish();
    ASSERT_TRUE(fs::exists(leftover));

    RunningTool living({"-i", file("long.wav").string(), "-y", (folder / "living.mp3").string()});
    ASSERT_TRUE(living.waitForLine("output:"));
    const fs::path livingPart = announcedPath(living.outputSoFar());
    living.signal(SIGSTOP);

    const ToolRun next =
        runTool({"-i", file("short.wav").string(), "-y", (folder / "next.mp3").string()});
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(livingPart));
    EXPECT_TRUE(fs::is_symlink(folder / ".brevox-00000000000000aa.part"));
    EXPECT_EQ(readAll(precious), "precious");
    EXPECT_EQ(readAll(folder / "notes.part"), "mine");

    living.signal(SIGCONT);
    const ToolRun livingRun = living.finish();
    EXPECT_EQ(livingRun.exitCode, 0) << livingRun.output;
    EXPECT_FALSE(fs::exists(livingPart));
    EXPECT_GT(probeMedia(folder / "living.mp3").audio->decodedSamples, 0);
}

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
