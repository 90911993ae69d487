#include "output/leftover_parts.h"

#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tool {
namespace {

constexpr std::string_view Prefix = ".brevox-";
constexpr std::string_view Suffix = ".part";
constexpr std::size_t HexDigits = 16;

std::vector<std::string> temporaryNamesIn(int folder) {
    std::vector<std::string> names;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return names;
    }
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (isTemporaryName(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(entries);
    return names;
}

void removeIfUnlocked(int folder, const std::string& name) {
    // Never through a link, and never blocking on a FIFO someone put under such a name.
    const int file = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return;
    }
    struct stat opened {};
    struct stat named {};
    // The lock is held while the name is checked and removed: a writer that created the file
    // just now takes its lock only after this, then finds its name gone, and makes another.
    if (::fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(file, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        ::unlinkat(folder, name.c_str(), 0);
    }
    ::close(file);
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

bool isTemporaryName(std::string_view name) {
    if (name.size() != Prefix.size() + HexDigits + Suffix.size() || !name.starts_with(Prefix) ||
        !name.ends_with(Suffix)) {
        return false;
    }
    for (const char c : name.substr(Prefix.size(), HexDigits)) {
        if (!isHexDigit(c)) {
            return false;
        }
    }
    return true;
}

void removeLeftoverParts(int folder) {
    for (const std::string& name : temporaryNamesIn(folder)) {
        removeIfUnlocked(folder, name);
    }
}

} // namespace tool
