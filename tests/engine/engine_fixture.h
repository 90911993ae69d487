#pragma once

#include "engine/avc.h"
#include "fake_timer.h"
#include "program_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace enginetest {

// The owner of an engine under test: records every event in order.
class RecordingOwner : public engine::AVCEvents {
public:
    void Converting() override {
        events.push_back("Converting");
        if (onConverting)
            onConverting();
    }
    void Complete() override {
        events.push_back("Complete");
        if (onComplete)
            onComplete();
    }
    void ErrorEvent(std::string& ErrorMessage) override {
        events.push_back("ErrorEvent");
        errors.push_back(ErrorMessage);
    }

    int count(const std::string& event) const;

    std::vector<std::string> events;
    std::vector<std::string> errors;
    std::function<void()> onConverting;
    std::function<void()> onComplete;
};

// One engine with its owner, fake timer and program folder.
struct EngineRig {
    EngineRig() : avc(owner, timer, folder.path()) {}

    // Ticks, pausing briefly between ticks, until Complete or the tick budget is used up.
    // Returns the number of ticks delivered.
    int tickUntilComplete(int maxTicks = 3000);
    // Sets an existing source and a destination in the folder.
    void setPaths();

    ProgramFolder folder;
    RecordingOwner owner;
    testsupport::FakeTimer timer;
    engine::AVC avc;
};

// A short wait between ticks, so the tool gets on meanwhile.
void pauseBriefly();
// Resource counts of this test process.
int openDescriptorCount();
int childProcessCount();
// One letter per child of this process: its state ('Z' for ended and not yet reaped).
std::string childStates();
// The children of this process that have not ended.
std::vector<pid_t> runningChildren();
// Waits until every child of this process has ended (they are then unreaped zombies).
void waitUntilNoChildRuns();
// Waits until the file exists (the tool marks its progress with files); false after a bound.
bool waitForFile(const std::filesystem::path& file);

} // namespace enginetest
