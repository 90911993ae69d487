#pragma once

#include <functional>
#include <string>

namespace tool {

// The few steps of the output file whose outcome the file system or chance decides, so tests
// can make each one clash or fail. Each call returns 0, or -1 with errno set.
struct FileCalls {
    // The name of a new temporary file: random, so no other run picks it.
    std::function<std::string()> temporaryName = randomTemporaryName;
    // Renames from onto to within folder, failing with EEXIST where to exists.
    std::function<int(int folder, const char* from, const char* to)> renameNoReplace =
        systemRenameNoReplace;
    // Makes to a second name of from within folder (a hard link).
    std::function<int(int folder, const char* from, const char* to)> link = systemLink;

    static std::string randomTemporaryName();
    static int systemRenameNoReplace(int folder, const char* from, const char* to);
    static int systemLink(int folder, const char* from, const char* to);
};

} // namespace tool
