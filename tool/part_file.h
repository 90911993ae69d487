#pragma once

#include <string>

namespace tool {

// SIGTERM, SIGINT, SIGPIPE and SIGHUP remove the unfinished output and end the process with a
// non-zero status.
void installStopHandlers();

// The unfinished output "DEST.part" beside the destination. It is removed unless commit()
// renames it onto the destination, so an existing destination survives every failed run.
class PartFile {
public:
    // Throws ToolError when the destination exists and overwriting was not allowed.
    PartFile(std::string destination, bool overwrite);
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    const std::string& path() const { return m_partPath; }
    void commit();

private:
    std::string m_destination;
    std::string m_partPath;
    bool m_overwrite;
    bool m_committed = false;
};

} // namespace tool
