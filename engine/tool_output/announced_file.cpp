/*
 * Records the tool's first whole temporary-file announcement with its device and inode, then
 * checks files against that identity: removeFrom unlinks it only when it is a regular file in the
 * given folder, and becameFile tells whether the destination now is that file.
 */
#include "engine/tool_output/announced_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool sameFolder(const std::filesystem::path& first, const std::filesystem::path& second) {
    struct stat a {};
    struct stat b {};
    const auto named = [](const std::filesystem::path& folder) {
        // An empty parent, as for a bare file name, means the current folder.
        return folder.empty() ? std::filesystem::path(".") : folder;
    };
    return ::stat(named(first).c_str(), &a) == 0 && ::stat(named(second).c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

void AnnouncedFile::removeFrom(const std::filesystem::path& folder) const {
    if (!m_file)
        return;
    const std::filesystem::path file(m_file->name);
    struct stat status {};
    // lstat does not follow a symbolic link, so a link put under that name is never taken for the
    // file.
    if (!sameFolder(file.parent_path(), folder) || ::lstat(file.c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode) || status.st_dev != m_file->device ||
        status.st_ino != m_file->inode)
        return;
    ::unlink(file.c_str());
}

bool AnnouncedFile::becameFile(const std::filesystem::path& destination) const {
    struct stat status {};
    return m_file && ::lstat(destination.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_dev == m_file->device && status.st_ino == m_file->inode;
}

void AnnouncedFile::take(const OutputLine& line) {
    // Only the first announcement counts: the tool makes one temporary file per run.
    const OutputLine kept = line.keptTo(MaxLineBytes);
    if (!m_file && kept.ended && !kept.cut)
        m_file = common::tool_protocol::readTemporaryLine(kept.text);
}

} // namespace engine
