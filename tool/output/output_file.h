#pragma once

#include "output/file_calls.h"

#include <cstdint>
#include <string>

namespace tool {

// Refuses, by throwing ToolError, a destination that is a folder or anything else that is not
// a regular file (a device, a FIFO, a socket, or a link to one), one that exists when
// overwriting was not allowed, and one that is the source itself (the same file after
// following links, with or without overwriting).
void checkDestination(const std::string& source, const std::string& destination, bool overwrite);

// The unfinished output: a hidden file of this run's own in the destination's folder, created
// exclusively, so nothing that stood there before is ever opened, truncated or removed, and
// locked while this run lives, so a later run can tell it from the leftover of a dead one.
// It is announced on a temporary-file line of its own before anything is written into it.
// commit() makes it durable and renames it onto the destination; otherwise it is removed,
// provided the name still holds the very file this run created. Creating, committing and
// removing the file each hold off a stop (stopRun) until they are whole, so the report and the
// disk always agree.
class OutputFile {
public:
    OutputFile(std::string destination, bool overwrite, FileCalls calls = {});
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int descriptor() const { return m_file; }
    const std::string& path() const { return m_path; }
    // Returns the size of the finished file.
    int64_t commit();

private:
    void create(const std::string& folder);

    std::string m_destination;
    bool m_overwrite;
    FileCalls m_calls;
    int m_folder = -1;
    int m_file = -1;
    std::string m_name;
    std::string m_path;
    bool m_committed = false;
};

} // namespace tool
