// Starts that end early: one ErrorEvent with the system's text and its kind, nothing started,
// nothing left open, the engine Idle with its settings.
#include "engine_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using enginetest::EngineRig;

// prepare sets the rig up before the start; message is the one error text expected, and kind is
// what startFailure() then reports.
struct StartFailureCase {
    const char* name;
    void (*prepare)(EngineRig&);
    const char* message;
    engine::StartFailure kind;
};

// With neither path set, only the missing source is reported, not the destination as well.
void bothPathsEmpty(EngineRig&) {}

void destinationEmpty(EngineRig& rig) {
    rig.avc.SourceFile("/music/song.wav");
}

// The paths are set but no tool is installed.
void toolMissing(EngineRig& rig) {
    rig.setPaths();
}

void toolIsDirectory(EngineRig& rig) {
    rig.setPaths();
    // A directory at the tool's path is reported as missing, like no file at all.
    fs::create_directory(rig.folder.file("brevox.dll"));
}

// A FIFO is not a regular file, so it too counts as missing rather than as failing to start.
void toolIsFifo(EngineRig& rig) {
    rig.setPaths();
    ::mkfifo(rig.folder.file("brevox.dll").c_str(), 0755);
}

void toolNotExecutable(EngineRig& rig) {
    rig.setPaths();
    const fs::path tool = rig.folder.installTool();
    // The file exists but cannot be executed, so the failure comes at start and not when looking
    // for the tool.
    fs::permissions(tool, fs::perms::owner_read | fs::perms::owner_write);
}

void toolNotAProgram(EngineRig& rig) {
    rig.setPaths();
    const fs::path tool = rig.folder.file("brevox.dll");
    // The file is executable but its content is not a program, so it fails at start.
    std::ofstream(tool) << "this is no program\n";
    fs::permissions(tool, fs::perms::owner_all);
}

void destinationIsSource(EngineRig& rig) {
    rig.folder.installTool();
    rig.setPaths();
    rig.avc.DestFile(rig.folder.file("source.wav").string());
}

void destinationIsSourceSpelledOtherwise(EngineRig& rig) {
    rig.folder.installTool();
    rig.setPaths();
    // The path reaches the source through "." and "sub/..", and sub is only created after
    // DestFile, so the paths are compared when ConvertMedia runs.
    rig.avc.DestFile((rig.folder.path() / "." / "sub" / ".." / "source.wav").string());
    fs::create_directory(rig.folder.file("sub"));
}

void destinationLinksToSource(EngineRig& rig) {
    rig.folder.installTool();
    rig.setPaths();
    // A symbolic link to the source counts as the same file.
    fs::create_symlink(rig.folder.file("source.wav"), rig.folder.file("link.wav"));
    rig.avc.DestFile(rig.folder.file("link.wav").string());
}

const StartFailureCase Cases[] = {
    {"BothPathsEmptyReportsOnlyTheSource", bothPathsEmpty, "No source filename defined",
     engine::StartFailure::NoSource},
    {"DestinationEmpty", destinationEmpty, "No destination filename defined",
     engine::StartFailure::NoDestination},
    {"ToolMissing", toolMissing, "Unable to locate brevox.dll", engine::StartFailure::ToolMissing},
    {"ToolIsADirectory", toolIsDirectory, "Unable to locate brevox.dll",
     engine::StartFailure::ToolMissing},
    {"ToolIsNotARegularFile", toolIsFifo, "Unable to locate brevox.dll",
     engine::StartFailure::ToolMissing},
    {"ToolNotExecutable", toolNotExecutable, "Unable to start brevox.dll",
     engine::StartFailure::ToolNotStarted},
    {"ToolNotAProgram", toolNotAProgram, "Unable to start brevox.dll",
     engine::StartFailure::ToolNotStarted},
    {"DestinationIsTheSource", destinationIsSource, "Source and destination are the same file",
     engine::StartFailure::SameFile},
    {"DestinationIsTheSourceSpelledOtherwise", destinationIsSourceSpelledOtherwise,
     "Source and destination are the same file", engine::StartFailure::SameFile},
    {"DestinationLinksToTheSource", destinationLinksToSource,
     "Source and destination are the same file", engine::StartFailure::SameFile},
};

class StartFailure : public ::testing::TestWithParam<StartFailureCase> {};

TEST_P(StartFailure, RaisesOneErrorAndLeavesNothingRunningOrOpen) {
    EngineRig rig;
    GetParam().prepare(rig);
    // Counts are taken after prepare, so only what ConvertMedia opens or starts is compared.
    const int descriptors = enginetest::openDescriptorCount();
    const int children = enginetest::childProcessCount();

    rig.avc.ConvertMedia(common::VbTrue);

    // Exactly one ErrorEvent and no other event, so nothing reports a run.
    EXPECT_EQ(rig.owner.events, std::vector<std::string>{"ErrorEvent"});
    EXPECT_EQ(rig.owner.errors, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(rig.avc.startFailure(), GetParam().kind);
    EXPECT_FALSE(rig.avc.running());
    EXPECT_FALSE(rig.timer.enabled());
    EXPECT_EQ(enginetest::openDescriptorCount(), descriptors);
    EXPECT_EQ(enginetest::childProcessCount(), children);
    // The destination was not created.
    EXPECT_FALSE(rig.folder.hasFile("out.mp3"));
    // The empty-path cases have no source file; where it exists, its first word must still be
    // "RIFF", so a same-file case did not overwrite it.
    if (rig.folder.hasFile("source.wav")) {
        std::ifstream in(rig.folder.file("source.wav"));
        std::string content;
        in >> content;
        EXPECT_EQ(content, "RIFF");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StartFailure, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(StartFailureKeepsSettings, AFollowingPresetWithFewerSettingsStillSendsTheEarlierOnes) {
    EngineRig rig;
    rig.setPaths();
    rig.avc.VideoSize("320x240");
    rig.avc.AudioBitrate("64");
    rig.avc.ConvertMedia(common::VbTrue);
    // The first start fails for the missing tool, but the video size and bitrate stay set.
    ASSERT_EQ(rig.owner.errors, std::vector<std::string>{"Unable to locate brevox.dll"});

    rig.folder.installTool();
    rig.folder.setBehaviour("record\n");
    rig.avc.AudioBitrate("128");
    rig.avc.ConvertMedia(common::VbTrue);
    rig.tickUntilComplete();

    // The tool comes first, then -i with the source and -y, then -s and -ab in that order with the
    // later bitrate 128, and the destination last.
    const std::vector<std::string> expected{rig.folder.file("brevox.dll").string(),
                                            "-i",
                                            rig.folder.file("source.wav").string(),
                                            "-y",
                                            "-s",
                                            "320x240",
                                            "-ab",
                                            "128",
                                            rig.folder.file("out.mp3").string()};
    EXPECT_EQ(rig.folder.recordedArguments(), expected);
    EXPECT_EQ(rig.avc.outcome(), engine::RunOutcome::Succeeded);
}

TEST(StartFailureKeepsSettings, AToolThatCannotStartCanBeMendedAndStartedAgain) {
    EngineRig rig;
    rig.setPaths();
    rig.avc.ForceFormat("mp3");
    const fs::path tool = rig.folder.installTool();
    rig.folder.setBehaviour("record\n");
    // Read-only permission leaves the tool without execute, so its start fails.
    fs::permissions(tool, fs::perms::owner_read);
    rig.avc.ConvertMedia(common::VbTrue);
    ASSERT_EQ(rig.owner.errors, std::vector<std::string>{"Unable to start brevox.dll"});
    ASSERT_EQ(rig.avc.startFailure(), engine::StartFailure::ToolNotStarted);

    fs::permissions(tool, fs::perms::owner_all);
    rig.avc.ConvertMedia(common::VbTrue);
    EXPECT_TRUE(rig.avc.running());
    // A successful start sets startFailure back to None.
    EXPECT_EQ(rig.avc.startFailure(), engine::StartFailure::None);
    rig.tickUntilComplete();

    const std::vector<std::string> arguments = rig.folder.recordedArguments();
    // The -f value from ForceFormat survives the failed start.
    const std::vector<std::string> expected{
        tool.string(), "-i",  rig.folder.file("source.wav").string(), "-y",
        "-f",          "mp3", rig.folder.file("out.mp3").string()};
    EXPECT_EQ(arguments, expected);
}

} // namespace
