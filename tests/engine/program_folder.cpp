/*
 * Manages one temporary folder per test: it is made with mkdtemp and removed recursively on
 * destruction. Helpers copy the fake tool or another program in as an executable, write the
 * behaviour file the tool reads, and read back what the tool left behind. recordedArguments splits
 * the NUL-separated file written by the tool's record command, and partFiles lists the names that
 * end in ".part".
 */
#include "program_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace enginetest {

namespace fs = std::filesystem;

ProgramFolder::ProgramFolder() {
    std::string pattern = (fs::temp_directory_path() / "engine-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, which is why pattern is mutable and afterwards holds
    // the folder's path.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

ProgramFolder::~ProgramFolder() {
    std::error_code error;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    fs::remove_all(m_path, error);
}

fs::path ProgramFolder::installTool(const std::string& name) const {
    const fs::path target = m_path / name;
    // The build supplies FAKE_TOOL_PATH; overwriting allows a second install under the same name.
    fs::copy_file(FAKE_TOOL_PATH, target, fs::copy_options::overwrite_existing);
    // Sets the permissions to read, write and execute for the owner only, which makes the copy
    // runnable.
    fs::permissions(target, fs::perms::owner_all);
    return target;
}

fs::path ProgramFolder::installProgram(const fs::path& program) const {
    const fs::path target = m_path / "brevox.dll";
    fs::copy_file(program, target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_all);
    return target;
}

void ProgramFolder::setBehaviour(const std::string& lines) const {
    std::ofstream(m_path / "behaviour") << lines;
}

std::vector<std::string> ProgramFolder::recordedArguments() const {
    std::ifstream in(m_path / "arguments", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> arguments;
    std::string current;
    for (const char c : all) {
        // Each NUL ends one argument, so "a\0b\0" gives {"a", "b"}; a missing file yields an empty
        // list.
        if (c == '\0') {
            arguments.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    return arguments;
}

bool ProgramFolder::hasFile(const std::string& name) const {
    return fs::exists(m_path / name);
}

std::vector<std::string> ProgramFolder::partFiles() const {
    std::vector<std::string> parts;
    for (const auto& entry : fs::directory_iterator(m_path)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".part"))
            parts.push_back(name);
    }
    return parts;
}

} // namespace enginetest
