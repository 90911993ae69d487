#pragma once

#include "main_window/presets.h"

namespace engine {
class AVC;
}

namespace main_window {

// Writes the settings a preset names into the engine; the others keep what the engine holds.
void writePresetSettings(const Preset& preset, engine::AVC& avc);

} // namespace main_window
