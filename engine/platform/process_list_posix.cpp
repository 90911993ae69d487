#include "engine/platform/process_list.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace engine::platform {

namespace {

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string fileNameOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The executable's file name: from the exe link, or, where that cannot be read (another
// user's process, a kernel thread), from the first word of the command line.
std::string executableName(const std::filesystem::path& processDir) {
    std::error_code error;
    std::string target = std::filesystem::read_symlink(processDir / "exe", error).string();
    if (!error) {
        constexpr std::string_view deleted = " (deleted)";
        if (target.ends_with(deleted))
            target.resize(target.size() - deleted.size());
        return fileNameOf(target);
    }
    std::ifstream cmdline(processDir / "cmdline", std::ios::binary);
    std::string first;
    std::getline(cmdline, first, '\0');
    return fileNameOf(first);
}

bool endsWithIgnoringCase(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           lowerAscii(text.substr(text.size() - ending.size())) == lowerAscii(ending);
}

bool isProcessId(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

void killProcessesNamed(const std::string& name) {
    const pid_t self = ::getpid();
    std::error_code error;
    // Processes come and go during the scan; a failing step ends it rather than throwing.
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string id = entry->path().filename().string();
        if (!isProcessId(id))
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(id));
        if (pid == self || !endsWithIgnoringCase(executableName(entry->path()), name))
            continue;
        // A process that has gone meanwhile or is not ours to signal is passed over.
        ::kill(pid, SIGKILL);
    }
}

} // namespace engine::platform
