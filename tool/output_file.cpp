#include "output_file.h"

#include "console.h"
#include "tool_error.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tool {
namespace {

// What the signal handler needs to remove the unfinished file: plain data, set up before the
// handler may see it.
struct Unfinished {
    int folder = -1;
    char name[NAME_MAX + 1] = {};
    dev_t device = 0;
    ino_t inode = 0;
};

Unfinished unfinishedFile;
std::atomic<const Unfinished*> unfinished{nullptr};
static_assert(std::atomic<const Unfinished*>::is_always_lock_free);

// Only async-signal-safe calls: it runs in the signal handler as well. Another file put in
// place of ours under the same name is left alone.
void removeIfStillOurs(const Unfinished& file) {
    struct stat status {};
    if (::fstatat(file.folder, file.name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        status.st_dev == file.device && status.st_ino == file.inode) {
        ::unlinkat(file.folder, file.name, 0);
    }
}

extern "C" void removeUnfinishedAndExit(int signal) {
    if (const Unfinished* file = unfinished.load()) {
        removeIfStillOurs(*file);
    }
    ::_exit(128 + signal);
}

// Signals stay blocked while the handler's view of the file changes, so a stop never sees
// half of it, nor lands between the rename and forgetting the file.
class SignalBlock {
public:
    SignalBlock() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &m_previous);
    }
    ~SignalBlock() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    sigset_t m_previous;
};

ToolError systemError(const std::string& what, int error) {
    return ToolError(what + ": " + std::strerror(error),
                     isNoRoom(error) ? FailureKind::DiskFull : FailureKind::OutputUnwritable);
}

// Short and fixed in length, so it fits beside any destination name the file system allows;
// random, so no other run picks it.
std::string temporaryName() {
    static std::random_device source;
    static const char digits[] = "0123456789abcdef";
    std::string name = ".brevox-";
    for (int i = 0; i < 16; ++i) {
        name += digits[source() % 16];
    }
    return name + ".part";
}

std::string folderOf(const std::string& destination) {
    const std::filesystem::path folder = std::filesystem::path(destination).parent_path();
    return folder.empty() ? "." : folder.string();
}

} // namespace

void installStopHandlers() {
    struct sigaction action {};
    action.sa_handler = removeUnfinishedAndExit;
    sigfillset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGPIPE, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

void checkDestination(const std::string& source, const std::string& destination, bool overwrite) {
    struct stat target {};
    if (::lstat(destination.c_str(), &target) != 0) {
        return;
    }
    struct stat input {};
    struct stat resolved {};
    if (::stat(source.c_str(), &input) == 0 && ::stat(destination.c_str(), &resolved) == 0 &&
        input.st_dev == resolved.st_dev && input.st_ino == resolved.st_ino) {
        throw ToolError("the destination is the source file: " + destination,
                        FailureKind::OutputUnwritable);
    }
    if (!overwrite) {
        throw ToolError("destination exists (use -y to overwrite): " + destination,
                        FailureKind::OutputUnwritable);
    }
    if (S_ISDIR(resolved.st_mode)) {
        throw ToolError("destination is a folder: " + destination, FailureKind::OutputUnwritable);
    }
}

OutputFile::OutputFile(std::string destination, bool overwrite)
    : m_destination(std::move(destination)), m_overwrite(overwrite) {
    const std::filesystem::path destinationPath(m_destination);
    const std::string folder = folderOf(m_destination);
    if (!destinationPath.has_filename()) {
        throw ToolError("destination is a folder: " + m_destination, FailureKind::OutputUnwritable);
    }
    m_folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        throw systemError("cannot write " + m_destination, errno);
    }
    for (int attempt = 0; m_file < 0 && attempt < 100; ++attempt) {
        m_name = temporaryName();
        // Readable too: moving an MP4 index to the front reads the file back.
        m_file = ::openat(m_folder, m_name.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_file < 0 && errno != EEXIST) {
            const int error = errno;
            ::close(m_folder);
            throw systemError("cannot write " + m_destination, error);
        }
    }
    struct stat status {};
    if (m_file < 0 || ::fstat(m_file, &status) != 0) {
        // Without its identity the file cannot be told from another one put in its place
        // later, so it is not removed.
        const int error = m_file < 0 ? EEXIST : errno;
        if (m_file >= 0) {
            ::close(m_file);
        }
        ::close(m_folder);
        throw systemError("cannot write " + m_destination, error);
    }
    {
        SignalBlock block;
        unfinishedFile.folder = m_folder;
        std::snprintf(unfinishedFile.name, sizeof unfinishedFile.name, "%s", m_name.c_str());
        unfinishedFile.device = status.st_dev;
        unfinishedFile.inode = status.st_ino;
        unfinished.store(&unfinishedFile);
    }
    m_path = (std::filesystem::path(folder) / m_name).string();
    printLine("temporary: " + quotedName(m_path) + " (device " + std::to_string(status.st_dev) +
              ", inode " + std::to_string(status.st_ino) + ")");
}

OutputFile::~OutputFile() {
    {
        SignalBlock block;
        if (!m_committed && unfinished.load() != nullptr) {
            removeIfStillOurs(unfinishedFile);
        }
        unfinished.store(nullptr);
    }
    if (m_file >= 0) {
        ::close(m_file);
    }
    ::close(m_folder);
}

int64_t OutputFile::commit() {
    struct stat status {};
    // The data reaches the disk before the name does: a crash leaves the old destination or
    // the whole new one, never a torn file.
    if (::fdatasync(m_file) != 0 || ::fstat(m_file, &status) != 0) {
        throw systemError("cannot write " + m_destination, errno);
    }
    const std::string name = std::filesystem::path(m_destination).filename().string();
    SignalBlock block;
    // Without -y a destination that appeared meanwhile is still not replaced.
    const int renamed = ::renameat2(m_folder, m_name.c_str(), m_folder, name.c_str(),
                                    m_overwrite ? 0U : static_cast<unsigned>(RENAME_NOREPLACE));
    if (renamed != 0) {
        const int error = errno;
        throw systemError("cannot move the finished file onto " + m_destination, error);
    }
    m_committed = true;
    unfinished.store(nullptr);
    if (::fsync(m_folder) != 0) {
        printWarning(systemError("the rename may not have reached the disk yet", errno).what());
    }
    return status.st_size;
}

} // namespace tool
