#pragma once

#include "engine/job_option.h"

#include <span>
#include <string_view>
#include <vector>

namespace presets {

// One output preset: the list text, the output extension and the settings it writes into a
// job. A setting it does not name keeps what the engine holds.
struct Preset {
    std::string_view name;
    std::string_view extension;
    std::span<const engine::JobSetting> settings;
    // A group of settings more than one preset shares, written after the preset's own.
    std::span<const engine::JobSetting> group = {};
};

// The 29 entries of the drop-down list, in list order.
std::span<const Preset> listedPresets();

// The presets for today's players, listed after the 29 (names in UTF-8).
std::span<const Preset> addedPresets();

// A listed or added preset or "Custom Format" by exact, case-sensitive name; nullptr when
// unknown.
const Preset* findPreset(std::string_view name);

// Every name findPreset knows: the listed ones in list order, "Custom Format", then the added.
std::vector<std::string_view> acceptedNames();

// Everything a preset writes, in the order it is written.
std::vector<engine::JobSetting> settingsOf(const Preset& preset);

} // namespace presets
