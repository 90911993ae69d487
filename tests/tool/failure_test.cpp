// Every failure ends with a non-zero status, a line "failure: <kind>", a last line
// "error: <reason>", no destination and no ".part" left behind.
#include "media_maker.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>

using namespace tool_test;

namespace {

// Reads the file as raw bytes. A file that cannot be opened yields an empty string, because the
// iterators meet at once.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier contents with the text as raw bytes. The temporary stream closes at the end
// of the statement, so the file is complete before the next line reads it.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A looping tune for a sound chip (74 bytes): a game-music reader would play it for ever.
std::string chiptune() {
    // Starts from a 64-byte header of zeros, which put then fills in as 32-bit fields at fixed
    // offsets.
    std::string tune(0x40, '\0');
    // Stores the value least significant byte first. For example, 44100 (0xAC44) is written as 44
    // AC 00 00.
    const auto put = [&tune](std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            tune[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    tune.replace(0, 4, "Vgm ");
    put(0x08, 0x150);       // version
    put(0x0C, 3579545);     // sound chip clock
    put(0x18, 44100);       // samples in all
    // The offset is stored relative to the field's own position: 0x1C + (0x40 - 0x1C) lands on
    // byte 0x40, where the data begins.
    put(0x1C, 0x40 - 0x1C); // the loop starts with the data
    put(0x20, 44100);       // samples in the loop
    put(0x34, 0x40 - 0x34); // where the data starts
    // Appends 10 data bytes after the 64-byte header, giving the 74 bytes the comment above
    // states.
    tune += std::string("\x50\x80\x50\x0f\x50\x90\x61\x44\xac\x66", 10);
    // The size field counts from its own offset onward, so it can only be written once the total
    // is known: 74 - 4 = 70.
    put(0x04, static_cast<uint32_t>(tune.size() - 4));
    return tune;
}

// Builds every input once per suite in one temporary folder. Outputs are written beside the
// inputs, and later checks look for out.avi, out.mp3, out.mpg and .part files there, so any test
// that leaves one behind would fail the cases after it.
class Failures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        ClipRecipe clip;
        clip.seconds = 1;
        clip.codecArguments = {"-c:v", "mpeg4", "-c:a", "mp3"};
        makeClip(s_folder->path() / "clip.avi", clip);
        // Same recipe without an audio track, so an MP3 destination finds no stream it can hold.
        ClipRecipe silent = clip;
        silent.audio = false;
        makeClip(s_folder->path() / "silent.avi", silent);
        writeText(s_folder->path() / "empty.mp4", "");
        writeText(s_folder->path() / "notes.avi", "This is a text file, not a film.\n");
        // The seed is fixed, so the noise file is byte-for-byte the same on every run.
        std::mt19937 random(7);
        std::string bytes(64 * 1024, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random());
        }
        writeText(s_folder->path() / "noise.mp4", bytes);
        writeText(s_folder->path() / "plain-file", "x");

        // An MP4 whose index comes last, cut before it (a download stopped midway).
        makeClip(s_folder->path() / "whole.mp4", clip);
        const std::string mp4 = readAll(s_folder->path() / "whole.mp4");
        // Keeps the first half, which drops the index at the end.
        writeText(s_folder->path() / "cut.mp4", mp4.substr(0, mp4.size() / 2));
        // A Matroska file without the header in front of its segment, and one cut within it.
        makeClip(s_folder->path() / "whole.mkv", clip);
        const std::string mkv = readAll(s_folder->path() / "whole.mkv");
        // Keeps everything from the first occurrence of these four bytes onward. If they are
        // absent, find returns npos and substr throws std::out_of_range, which fails setup.
        writeText(s_folder->path() / "headerless.mkv", mkv.substr(mkv.find("\x18\x53\x80\x67")));
        // Only the first 60 bytes, which cuts the file inside its header.
        writeText(s_folder->path() / "stub.mkv", mkv.substr(0, 60));
        writeText(s_folder->path() / "tune.mp4", chiptune());

        // Sound and pictures beyond what the tool takes, and at its limits.
        writeWav(s_folder->path() / "1hz.wav", 1, 1, 2000);
        // Each rejected file has a counterpart accepted at the edge: 800000 against 768000, and 1
        // against 1000. The accepted ones are used by InputsAtTheLimitsConvert.
        writeWav(s_folder->path() / "800khz.wav", 800000, 1, 0.01);
        writeWav(s_folder->path() / "255ch.wav", 8000, 255, 0.01);
        writeWav(s_folder->path() / "1000hz.wav", 1000, 1, 1);
        writeWav(s_folder->path() / "768khz.wav", 768000, 2, 0.2);
        // 16400 is just past the 16384-pixel side limit and 16384 sits exactly on it. Two frames
        // keep the raw y4m files small.
        for (const char* size : {"16400x8", "16384x8"}) {
            runFfmpeg({"-f", "lavfi", "-i", std::string("testsrc2=size=") + size + ":rate=25",
                       "-frames:v", "2", "-pix_fmt", "yuv420p",
                       (s_folder->path() / (std::string(size) + ".y4m")).string()});
        }
        // A stream header stating 82 megapixels, with the start of its first picture.
        writeText(s_folder->path() / "82mp.y4m",
                  "YUV4MPEG2 W10000 H8200 F25:1 Ip A1:1 C420jpeg\nFRAME\n" +
                      std::string(4096, '\x80'));
    }
    // Frees the folder object and clears the pointer so no later test reaches a freed folder.
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    static TempFolder* s_folder;
};

// gtest calls SetUpTestSuite once per suite. Failures and FailureTable, which inherits it,
// therefore each build their own folder in this shared pointer.
TempFolder* Failures::s_folder = nullptr;

// One row of the table. Its arguments go through expand and then to the tool. The last output line
// must contain reasonPart, and the line before it must read exactly "failure: " followed by kind.
struct FailureCase {
    const char* name;
    std::vector<std::string> arguments; // "@" stands for the test folder
    const char* reasonPart;             // text the error line must contain
    const char* kind;                   // the key of the "failure:" line before it
};

// Rewrites only words that begin with "@/": "@/out.avi" becomes the folder joined with "out.avi".
// A bare "@" or "-y" passes through unchanged.
std::string expand(const std::string& word, const std::filesystem::path& folder) {
    return word.starts_with("@/") ? (folder / word.substr(2)).string() : word;
}

// Each row becomes one test named after its name field, so names must be unique and usable as test
// names.
const FailureCase failureCases[] = {
    {"MissingInput", {"-i", "@/absent.avi", "-y", "@/out.avi"}, "not found", "source-unreadable"},
    {"EmptyFile", {"-i", "@/empty.mp4", "-y", "@/out.avi"}, "empty", "not-media"},
    {"RandomBytes", {"-i", "@/noise.mp4", "-y", "@/out.avi"}, "noise.mp4", "not-media"},
    {"TextNamedAvi", {"-i", "@/notes.avi", "-y", "@/out.mp3"}, "notes.avi", "not-media"},
    {"GameMusicNamedMp4", {"-i", "@/tune.mp4", "-y", "@/out.mp3"}, "tune.mp4", "not-media"},
    {"Mp4CutBeforeItsIndex", {"-i", "@/cut.mp4", "-y", "@/out.avi"}, "cut.mp4", "damaged"},
    {"MatroskaWithoutHeader",
     {"-i", "@/headerless.mkv", "-y", "@/out.avi"},
     "headerless.mkv",
     "damaged"},
    {"MatroskaCutInItsHeader", {"-i", "@/stub.mkv", "-y", "@/out.avi"}, "stub.mkv", "damaged"},
    {"SampleRateOfOneHertz",
     {"-i", "@/1hz.wav", "-y", "@/out.mp3"},
     "1000 to 768000 Hz",
     "beyond-limits"},
    {"SampleRateAbove768kHz",
     {"-i", "@/800khz.wav", "-y", "@/out.mp3"},
     "1000 to 768000 Hz",
     "beyond-limits"},
    {"PicturesWiderThan16384",
     {"-i", "@/16400x8.y4m", "-y", "@/out.avi"},
     "16384 pixels on a side",
     "beyond-limits"},
    {"PicturesOfMoreThan80Megapixels",
     {"-i", "@/82mp.y4m", "-y", "@/out.avi"},
     "80 megapixels",
     "beyond-limits"},
    {"TwoHundredFiftyFiveChannels",
     {"-i", "@/255ch.wav", "-y", "@/out.mp3"},
     "255 audio channels",
     "unsupported-setting"},
    {"UnknownVideoCodec",
     {"-i", "@/clip.avi", "-y", "-vcodec", "nosuchcodec", "@/out.avi"},
     "-vcodec",
     "unsupported-setting"},
    {"UnknownAudioCodec",
     {"-i", "@/clip.avi", "-y", "-acodec", "h264", "@/out.avi"},
     "-acodec",
     "unsupported-setting"},
    {"UnknownOption",
     {"-i", "@/clip.avi", "-y", "-frobnicate", "@/out.avi"},
     "-frobnicate",
     "unsupported-setting"},
    {"MissingValue", {"-i", "@/clip.avi", "-y", "@/out.avi", "-b"}, "-b", "unsupported-setting"},
    {"NonsenseValue",
     {"-i", "@/clip.avi", "-y", "-r", "fast", "@/out.avi"},
     "-r",
     "unsupported-setting"},
    {"ZeroBitrate",
     {"-i", "@/clip.avi", "-y", "-ab", "0", "@/out.avi"},
     "-ab",
     "unsupported-setting"},
    {"BadSize",
     {"-i", "@/clip.avi", "-y", "-s", "640by480", "@/out.avi"},
     "-s",
     "unsupported-setting"},
    {"UnknownTarget",
     {"-i", "@/clip.avi", "-y", "-target", "bluray", "@/out.mpg"},
     "-target",
     "unsupported-setting"},
    {"UnknownFormat",
     {"-i", "@/clip.avi", "-y", "-f", "nosuchformat", "@/out.avi"},
     "-f",
     "unsupported-setting"},
    {"NoDestination", {"-i", "@/clip.avi", "-y"}, "destination", "unsupported-setting"},
    {"NoStreamTheOutputCanHold",
     {"-i", "@/silent.avi", "-y", "@/out.mp3"},
     "no stream",
     "no-usable-stream"},
    {"MissingFolder",
     {"-i", "@/clip.avi", "-y", "@/no/such/folder/out.avi"},
     "folder/out.avi",
     "output-unwritable"},
    {"FolderIsAFile",
     {"-i", "@/clip.avi", "-y", "@/plain-file/out.avi"},
     "plain-file/out.avi",
     "output-unwritable"},
};

class FailureTable : public Failures, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTable, EndsWithAnErrorLineAndLeavesNothing) {
    const FailureCase& failure = GetParam();
    std::vector<std::string> arguments;
    for (const std::string& word : failure.arguments) {
        arguments.push_back(expand(word, s_folder->path()));
    }
    // A reader that never ends (a looping tune) must not get the file at all.
    const ToolRun run = RunningTool(arguments).finishWithin(std::chrono::seconds(60));
    // ASSERT stops the test here because the remaining checks would only describe a run that was
    // killed.
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.signal, 0);
    const std::string last = run.lastLine();
    EXPECT_TRUE(last.starts_with("error: ")) << run.output;
    EXPECT_NE(last.find(failure.reasonPart), std::string::npos) << last;
    const std::vector<std::string> lines = run.lines();
    // Two lines are required so that lines.size() - 2 stays in range. With fewer, the unsigned
    // subtraction would wrap around.
    ASSERT_GE(lines.size(), 2u) << run.output;
    EXPECT_EQ(lines[lines.size() - 2], std::string("failure: ") + failure.kind) << run.output;
    // Every row either names out.avi, out.mp3 or out.mpg in the test folder, targets a folder that
    // is missing or blocked, or gives no destination. These three checks therefore cover every
    // row.
    EXPECT_FALSE(std::filesystem::exists(s_folder->path() / "out.avi"));
    EXPECT_FALSE(std::filesystem::exists(s_folder->path() / "out.mp3"));
    EXPECT_FALSE(std::filesystem::exists(s_folder->path() / "out.mpg"));
    EXPECT_TRUE(partFiles(s_folder->path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, FailureTable, ::testing::ValuesIn(failureCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Counterparts of the beyond-limits rows: inputs exactly at the accepted edges must convert and
// end with a "done: " line.
TEST_F(Failures, InputsAtTheLimitsConvert) {
    struct LimitCase {
        const char* name;
        std::vector<std::string> arguments;
    };
    const LimitCase limits[] = {
        {"LowestSampleRate", {"-i", "@/1000hz.wav", "-y", "@/limit.mp3"}},
        {"HighestSampleRate", {"-i", "@/768khz.wav", "-y", "@/limit.mp3"}},
        {"WidestPicture", {"-i", "@/16384x8.y4m", "-y", "-s", "320x240", "@/limit.avi"}},
    };
    for (const LimitCase& limit : limits) {
        std::vector<std::string> arguments;
        for (const std::string& word : limit.arguments) {
            arguments.push_back(expand(word, s_folder->path()));
        }
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exitCode, 0) << limit.name << "\n" << run.output;
        EXPECT_TRUE(run.lastLine().starts_with("done: ")) << run.output;
        // The last argument is the expanded destination. Removing it after each row keeps the
        // shared folder free of outputs for later tests.
        std::filesystem::remove(arguments.back());
    }
}

// Without -y an existing destination is kept. The error line must mention -y, and the file must
// keep its earlier bytes.
TEST_F(Failures, ExistingDestinationWithoutOverwriteIsKept) {
    const auto destination = s_folder->path() / "kept.mp3";
    writeText(destination, "earlier result");
    const ToolRun run = runTool(
        {"-i", (s_folder->path() / "clip.avi").string(), "-acodec", "mp3", destination.string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.lastLine().starts_with("error: ")) << run.output;
    EXPECT_NE(run.lastLine().find("-y"), std::string::npos);
    EXPECT_EQ(readAll(destination), "earlier result");
    EXPECT_TRUE(partFiles(s_folder->path()).empty());
}

// Here -y is given but the source is noise. The earlier file must survive, so the destination may
// only be replaced by a conversion that succeeds.
TEST_F(Failures, FailedConversionLeavesAnEarlierDestinationUntouched) {
    const auto destination = s_folder->path() / "earlier.avi";
    writeText(destination, "earlier result");
    const ToolRun run =
        runTool({"-i", (s_folder->path() / "noise.mp4").string(), "-y", destination.string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(readAll(destination), "earlier result");
    EXPECT_TRUE(partFiles(s_folder->path()).empty());
}

TEST_F(Failures, UnwritableFolderIsAnError) {
    // Permission bits do not stop root from writing, so the test would prove nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    }
    const auto locked = s_folder->path() / "locked";
    std::filesystem::create_directory(locked);
    // Read and search only, with no write bit: names inside can be looked up, but nothing can be
    // created.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    const ToolRun run = runTool(
        {"-i", (s_folder->path() / "clip.avi").string(), "-y", (locked / "out.avi").string()});
    // Write access is restored straight after the run so the folder can be removed along with the
    // rest.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.lastLine().starts_with("error: ")) << run.output;
    // An empty folder shows that neither the destination nor any partial file was created inside
    // it.
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

} // namespace
