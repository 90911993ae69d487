/*
 * Helpers for engine tests: a tick loop that drives the fake timer until the recording owner has
 * seen Complete, a rig setup that puts a source file in the folder, and probes that read /proc to
 * count this process's open descriptors and its children. The child probes read each
 * /proc/<pid>/stat and keep the entries whose parent field is this process's id, with their
 * one-letter state. Both waits poll every 10 ms for at most 3000 rounds, so they give up after
 * roughly thirty seconds plus the time the probes take.
 */
#include "engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace enginetest {

namespace fs = std::filesystem;

void pauseBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

int RecordingOwner::count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

int EngineRig::tickUntilComplete(int maxTicks) {
    int ticks = 0;
    // The owner's event list is the only sign of completion; the loop also stops on the budget or
    // when tick() returns false.
    while (ticks < maxTicks && owner.count("Complete") == 0) {
        if (!timer.tick())
            break;
        ++ticks;
        // The pause is skipped after the tick that brought Complete, which avoids a needless 10 ms
        // wait before the loop exits.
        if (owner.count("Complete") == 0)
            pauseBriefly();
    }
    return ticks;
}

void EngineRig::setPaths() {
    // Writes four bytes so that the source exists on disk before it is handed to the engine.
    std::ofstream(folder.file("source.wav")) << "RIFF";
    avc.SourceFile(folder.file("source.wav").string());
    avc.DestFile(folder.file("out.mp3").string());
}

int openDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

namespace {

struct Child {
    pid_t pid;
    char state;
};

std::vector<Child> children() {
    const std::string self = std::to_string(::getpid());
    std::vector<Child> found;
    std::error_code error;
    // Listing errors land in error, so an unreadable /proc gives an empty list; entries without a
    // readable stat line, such as non-process entries or a process that ends mid-scan, fail the
    // getline and are skipped.
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text))
            continue;
        // pid (comm) state ppid ...: the command name may hold blanks, so start after ')'.
        std::istringstream fields(text.substr(text.rfind(')') + 1));
        std::string state;
        std::string parent;
        // After the closing parenthesis the first field is the state letter and the second is the
        // parent's process id.
        fields >> state >> parent;
        if (parent == self && !state.empty())
            found.push_back({static_cast<pid_t>(std::stol(text)), state[0]});
    }
    return found;
}

} // namespace

std::string childStates() {
    std::string states;
    for (const Child& child : children())
        states += child.state;
    return states;
}

std::vector<pid_t> runningChildren() {
    std::vector<pid_t> running;
    for (const Child& child : children())
        if (child.state != 'Z')
            running.push_back(child.pid);
    return running;
}

int childProcessCount() {
    return static_cast<int>(childStates().size());
}

void waitUntilNoChildRuns() {
    // After the bound it returns silently, so callers cannot tell whether children are still
    // running.
    for (int i = 0; i < 3000; ++i) {
        const std::string states = childStates();
        if (std::all_of(states.begin(), states.end(), [](char state) { return state == 'Z'; }))
            return;
        pauseBriefly();
    }
}

bool waitForFile(const fs::path& file) {
    for (int i = 0; i < 3000; ++i) {
        if (fs::exists(file))
            return true;
        pauseBriefly();
    }
    return false;
}

} // namespace enginetest
