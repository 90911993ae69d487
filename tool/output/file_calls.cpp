#include "output/file_calls.h"

#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace tool {

// Short and fixed in length, so it fits beside any destination name the file system allows.
std::string FileCalls::randomTemporaryName() {
    static std::random_device source;
    static const char digits[] = "0123456789abcdef";
    std::string name = ".brevox-";
    for (int i = 0; i < 16; ++i) {
        name += digits[source() % 16];
    }
    return name + ".part";
}

int FileCalls::systemRenameNoReplace(int folder, const char* from, const char* to) {
    return ::renameat2(folder, from, folder, to, RENAME_NOREPLACE);
}

int FileCalls::systemLink(int folder, const char* from, const char* to) {
    return ::linkat(folder, from, folder, to, 0);
}

} // namespace tool
