#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace enginetest {

// A temporary program folder holding the test tool as brevox.dll (or under another name),
// told what to do by its "behaviour" file. Removed with everything in it at the end.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path file(const std::string& name) const { return m_path / name; }

    // Copies the test tool in under the given name, executable.
    std::filesystem::path installTool(const std::string& name = "brevox.dll") const;
    // Copies another program in as brevox.dll, executable.
    std::filesystem::path installProgram(const std::filesystem::path& program) const;
    void setBehaviour(const std::string& lines) const;
    // What the tool's "record" command wrote: its argument vector.
    std::vector<std::string> recordedArguments() const;
    bool hasFile(const std::string& name) const;
    // Names of the files in the folder that end in ".part", hidden ones included.
    std::vector<std::string> partFiles() const;

private:
    std::filesystem::path m_path;
};

} // namespace enginetest
