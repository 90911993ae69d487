#include "output/output_file.h"

#include "common/tool_protocol.h"
#include "output/leftover_parts.h"
#include "report/console.h"
#include "report/stop_signals.h"
#include "report/tool_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tool {
namespace {

bool namesFile(int folder, const std::string& name, const struct stat& file) {
    struct stat named {};
    return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == file.st_dev && named.st_ino == file.st_ino;
}

// The error number comes first so that a call reads errno before anything that builds the
// message could change it.
ToolError systemError(int error, std::string_view what, std::string_view name = {}) {
    return ToolError(std::string(what) + std::string(name) + ": " + std::strerror(error),
                     isNoRoom(error) ? FailureKind::DiskFull : FailureKind::OutputUnwritable);
}

ToolError destinationExists(const std::string& destination) {
    return ToolError("destination exists (use " +
                         std::string(common::tool_protocol::flag::Overwrite.text) +
                         " to overwrite): " + destination,
                     FailureKind::OutputUnwritable);
}

ToolError notARegularFile(const std::string& destination) {
    return ToolError("destination is not a regular file: " + destination,
                     FailureKind::OutputUnwritable);
}

std::string folderOf(const std::string& destination) {
    const std::filesystem::path folder = std::filesystem::path(destination).parent_path();
    return folder.empty() ? "." : folder.string();
}

// A rename would put a regular file in place of a device, FIFO or socket node (or take a
// folder's name): such a destination is never replaced. A link is replaced itself, never
// what it points to.
void refuseOddDestination(int folder, const std::string& name, const std::string& destination) {
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        throw notARegularFile(destination);
    }
}

bool hardLinksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// Renames without replacing an existing destination. Where the file system lacks
// RENAME_NOREPLACE, a hard link refuses an existing name just as atomically; where it lacks
// hard links as well, only a check just before a plain rename is left, and the returned
// warning says so.
std::optional<std::string> moveWithoutReplacing(const FileCalls& calls, int folder,
                                                const std::string& from, const std::string& to,
                                                const std::string& destination) {
    if (calls.renameNoReplace(folder, from.c_str(), to.c_str()) == 0) {
        return std::nullopt;
    }
    if (errno == EEXIST) {
        throw destinationExists(destination);
    }
    if (errno != EINVAL && errno != ENOSYS) {
        throw systemError(errno, "cannot move the finished file onto ", destination);
    }
    if (calls.link(folder, from.c_str(), to.c_str()) == 0) {
        // The destination is whole now; the temporary name is only a second name of it.
        ::unlinkat(folder, from.c_str(), 0);
        return std::nullopt;
    }
    if (errno == EEXIST) {
        throw destinationExists(destination);
    }
    if (!hardLinksUnsupported(errno)) {
        throw systemError(errno, "cannot move the finished file onto ", destination);
    }
    struct stat status {};
    if (::fstatat(folder, to.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        throw destinationExists(destination);
    }
    if (errno != ENOENT) {
        throw systemError(errno, "cannot move the finished file onto ", destination);
    }
    if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0) {
        throw systemError(errno, "cannot move the finished file onto ", destination);
    }
    return "the file system can neither rename without replacing nor make hard links: " +
           destination + " was checked to be absent just before the rename, not in one step";
}

} // namespace

void checkDestination(const std::string& source, const std::string& destination, bool overwrite) {
    struct stat target {};
    if (::lstat(destination.c_str(), &target) != 0) {
        return;
    }
    struct stat input {};
    struct stat resolved {};
    const bool resolves = ::stat(destination.c_str(), &resolved) == 0;
    if (resolves && ::stat(source.c_str(), &input) == 0 && input.st_dev == resolved.st_dev &&
        input.st_ino == resolved.st_ino) {
        throw ToolError("the destination is the source file: " + destination,
                        FailureKind::OutputUnwritable);
    }
    if (resolves && S_ISDIR(resolved.st_mode)) {
        throw ToolError("destination is a folder: " + destination, FailureKind::OutputUnwritable);
    }
    if ((!S_ISREG(target.st_mode) && !S_ISLNK(target.st_mode)) ||
        (resolves && !S_ISREG(resolved.st_mode))) {
        throw notARegularFile(destination);
    }
    if (!overwrite) {
        throw destinationExists(destination);
    }
}

OutputFile::OutputFile(std::string destination, bool overwrite, FileCalls calls)
    : m_destination(std::move(destination)), m_overwrite(overwrite), m_calls(std::move(calls)) {
    const std::filesystem::path destinationPath(m_destination);
    const std::string folder = folderOf(m_destination);
    if (!destinationPath.has_filename()) {
        throw ToolError("destination is a folder: " + m_destination, FailureKind::OutputUnwritable);
    }
    m_folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        throw systemError(errno, "cannot write ", m_destination);
    }
    removeLeftoverParts(m_folder);
    try {
        create(folder);
    } catch (...) {
        ::close(m_folder);
        throw;
    }
    struct stat status {};
    ::fstat(m_file, &status);
    printLine(common::tool_protocol::temporaryLine({m_path, status.st_dev, status.st_ino}));
}

// Each attempt is one step a stop waits for: the file is known for removal the moment it
// exists. A name that is taken, or whose new file a sweeping run removed before this run
// held its lock, is given up for another.
void OutputFile::create(const std::string& folder) {
    UnfinishedFile& file = unfinishedFile();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::lock_guard lock(file.mutex);
        m_name = m_calls.temporaryName();
        // Readable too: moving an MP4 index to the front reads the file back.
        const int created = ::openat(m_folder, m_name.c_str(),
                                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (created < 0 && errno == EEXIST) {
            continue;
        }
        if (created < 0) {
            throw systemError(errno, "cannot write ", m_destination);
        }
        struct stat status {};
        if (::fstat(created, &status) != 0) {
            // Without its identity the file cannot be told from another one put in its place
            // later, so it is not removed.
            const int error = errno;
            ::close(created);
            throw systemError(error, "cannot write ", m_destination);
        }
        file.known = true;
        file.committed = false;
        file.folder = m_folder;
        std::snprintf(file.name, sizeof file.name, "%s", m_name.c_str());
        file.device = status.st_dev;
        file.inode = status.st_ino;
        file.descriptor = created;
        // A file system without locks gives no lock and takes none from a sweeping run either.
        ::flock(created, LOCK_EX);
        if (!namesFile(m_folder, m_name, status)) {
            file.known = false;
            ::close(created);
            continue;
        }
        m_file = created;
        m_path = (std::filesystem::path(folder) / m_name).string();
        return;
    }
    throw systemError(EEXIST, "cannot write ", m_destination);
}

OutputFile::~OutputFile() {
    {
        UnfinishedFile& file = unfinishedFile();
        std::lock_guard lock(file.mutex);
        if (!m_committed && file.known) {
            removeIfStillOurs(file);
        }
        file.known = false;
    }
    ::close(m_file);
    ::close(m_folder);
}

int64_t OutputFile::commit() {
    struct stat status {};
    // The data reaches the disk before the name does: a crash leaves the old destination or
    // the whole new one, never a torn file.
    if (::fdatasync(m_file) != 0 || ::fstat(m_file, &status) != 0) {
        throw systemError(errno, "cannot write ", m_destination);
    }
    const std::string name = std::filesystem::path(m_destination).filename().string();
    std::optional<std::string> warning;
    {
        UnfinishedFile& file = unfinishedFile();
        std::lock_guard lock(file.mutex);
        refuseOddDestination(m_folder, name, m_destination);
        if (!m_overwrite) {
            // A destination that appeared meanwhile is still not replaced.
            warning = moveWithoutReplacing(m_calls, m_folder, m_name, name, m_destination);
        } else if (::renameat(m_folder, m_name.c_str(), m_folder, name.c_str()) != 0) {
            throw systemError(errno, "cannot move the finished file onto ", m_destination);
        }
        m_committed = true;
        file.committed = true;
        file.known = false;
    }
    if (warning) {
        printWarning(*warning);
    }
    if (::fsync(m_folder) != 0) {
        printWarning(systemError(errno, "the rename may not have reached the disk yet").what());
    }
    return status.st_size;
}

} // namespace tool
