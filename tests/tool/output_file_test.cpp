// The output file's delicate steps, made to clash or fail through its file calls: a name that
// is already taken, and file systems without RENAME_NOREPLACE or without hard links.
#include "output/output_file.h"
#include "report/tool_error.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace tool_test;
using tool::FileCalls;
using tool::OutputFile;
using tool::ToolError;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(int descriptor, const std::string& text) {
    ASSERT_EQ(::write(descriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// Names handed out in turn, the last one again and again.
std::function<std::string()> namesInTurn(std::vector<std::string> names) {
    auto given = std::make_shared<std::size_t>(0);
    return [names, given] { return names[std::min((*given)++, names.size() - 1)]; };
}

struct PlantCase {
    const char* name;
    void (*plant)(const fs::path& at, const fs::path& target);
};

const PlantCase plantCases[] = {
    {"SymbolicLink",
     [](const fs::path& at, const fs::path& target) { fs::create_symlink(target, at); }},
    {"HardLink",
     [](const fs::path& at, const fs::path& target) { fs::create_hard_link(target, at); }},
    {"RegularFile", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "precious"; }},
    {"Fifo", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
};

class PlantedAtTheChosenName : public ::testing::TestWithParam<PlantCase> {};

// The name the output file picks first is taken: it is neither written through nor truncated
// nor removed, and the output file takes the next name it is given.
TEST_P(PlantedAtTheChosenName, IsLeftAloneAndAnotherNameIsTaken) {
    TempFolder folder;
    const fs::path target = folder / "target";
    std::ofstream(target) << "precious";
    const fs::path planted = folder / ".brevox-taken.part";
    GetParam().plant(planted, target);
    const fs::file_type type = fs::symlink_status(planted).type();
    FileCalls calls;
    calls.temporaryName = namesInTurn({".brevox-taken.part", ".brevox-free.part"});
    {
        OutputFile output((folder / "out.mp3").string(), false, calls);
        EXPECT_EQ(fs::path(output.path()).filename(), ".brevox-free.part");
        writeAll(output.descriptor(), "new result");
        output.commit();
    }

    EXPECT_EQ(readAll(target), "precious");
    EXPECT_EQ(fs::symlink_status(planted).type(), type);
    if (type != fs::file_type::fifo) {
        EXPECT_EQ(readAll(planted), "precious");
    }
    EXPECT_EQ(readAll(folder / "out.mp3"), "new result");
    EXPECT_FALSE(fs::exists(folder / ".brevox-free.part"));
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedAtTheChosenName, ::testing::ValuesIn(plantCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct FallbackCase {
    const char* name;
    int renameError; // what renaming without replacing fails with
    int linkError;   // what making a hard link fails with; 0: it works
};

const FallbackCase fallbackCases[] = {
    {"NoRenameFlagEinvalLinkWorks", EINVAL, 0},
    {"NoRenameFlagEnosysLinkWorks", ENOSYS, 0},
    {"NoRenameFlagNoHardLinksEperm", EINVAL, EPERM},
    {"NoRenameFlagNoHardLinksEopnotsupp", ENOSYS, EOPNOTSUPP},
};

class WithoutRenameNoReplace : public ::testing::TestWithParam<FallbackCase> {
protected:
    FileCalls failingCalls() {
        FileCalls calls;
        calls.renameNoReplace = [this](int, const char*, const char*) {
            ++renames;
            errno = GetParam().renameError;
            return -1;
        };
        calls.link = [this](int at, const char* from, const char* to) {
            ++links;
            if (GetParam().linkError == 0) {
                return FileCalls::systemLink(at, from, to);
            }
            errno = GetParam().linkError;
            return -1;
        };
        return calls;
    }
    int renames = 0;
    int links = 0;
    TempFolder folder;
};

TEST_P(WithoutRenameNoReplace, TheFinishedFileStillTakesAFreeName) {
    const fs::path destination = folder / "out.mp3";
    std::string path;
    ::testing::internal::CaptureStdout();
    {
        OutputFile output(destination.string(), false, failingCalls());
        path = output.path();
        writeAll(output.descriptor(), "new result");
        output.commit();
    }
    const std::string printed = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(renames, 1);
    EXPECT_EQ(links, 1);
    EXPECT_EQ(readAll(destination), "new result");
    EXPECT_FALSE(fs::exists(path));
    const bool warned = printed.find("\nwarning: ") != std::string::npos;
    EXPECT_EQ(warned, GetParam().linkError != 0) << printed;
}

TEST_P(WithoutRenameNoReplace, ADestinationThatAppearedIsNotReplaced) {
    const fs::path destination = folder / "out.mp3";
    std::string path;
    ::testing::internal::CaptureStdout();
    try {
        OutputFile output(destination.string(), false, failingCalls());
        path = output.path();
        writeAll(output.descriptor(), "new result");
        std::ofstream(destination) << "appeared meanwhile";
        output.commit();
        ADD_FAILURE() << "replaced the destination";
    } catch (const ToolError& error) {
        EXPECT_NE(std::string(error.what()).find("exists"), std::string::npos) << error.what();
    }
    ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(renames, 1);
    EXPECT_EQ(readAll(destination), "appeared meanwhile");
    EXPECT_FALSE(fs::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Table, WithoutRenameNoReplace, ::testing::ValuesIn(fallbackCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Any other failure of the rename is a failure, not a reason to try weaker ways.
TEST(OutputFileCommit, AnotherRenameFailureIsNotWorkedAround) {
    TempFolder folder;
    FileCalls calls;
    int links = 0;
    calls.renameNoReplace = [](int, const char*, const char*) {
        errno = EIO;
        return -1;
    };
    calls.link = [&links](int, const char*, const char*) {
        ++links;
        return 0;
    };
    ::testing::internal::CaptureStdout();
    {
        OutputFile output((folder / "out.mp3").string(), false, calls);
        EXPECT_THROW(output.commit(), ToolError);
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(links, 0);
    EXPECT_FALSE(fs::exists(folder / "out.mp3"));
    EXPECT_TRUE(partFiles(folder.path()).empty());
}

// A node that is not a regular file put at the destination while the run worked is not
// replaced, even with overwriting allowed.
TEST(OutputFileCommit, AFifoThatAppearedAtTheDestinationIsNotReplaced) {
    TempFolder folder;
    const fs::path destination = folder / "out.mp3";
    ::testing::internal::CaptureStdout();
    {
        OutputFile output(destination.string(), true);
        ASSERT_EQ(::mkfifo(destination.c_str(), 0600), 0);
        EXPECT_THROW(output.commit(), ToolError);
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(fs::symlink_status(destination).type(), fs::file_type::fifo);
    EXPECT_TRUE(partFiles(folder.path()).empty());
}

// An output file given up removes its temporary file only while the name still holds that
// very file: one put in its place stays.
TEST(OutputFileEnd, AFilePutInPlaceOfTheTemporaryOneStays) {
    TempFolder folder;
    ::testing::internal::CaptureStdout();
    std::string path;
    {
        OutputFile output((folder / "out.mp3").string(), true);
        path = output.path();
        fs::rename(path, folder / "moved away");
        std::ofstream(path) << "someone else's";
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(readAll(path), "someone else's");
    EXPECT_FALSE(fs::exists(folder / "out.mp3"));
}

} // namespace
