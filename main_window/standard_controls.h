#pragma once

#include "graphics/system_palette.h"
#include "host/window_definition.h"

class QWidget;

namespace main_window {

// Builds one of the window's standard controls ("Frame", "Label", "TextBox", "ComboBox",
// "Image") from its definition: place, caption, colours, font, alignment, border, enabled state,
// picture, tooltip and pointer. Throws std::runtime_error for another type.
QWidget* createStandardControl(const host::ControlDefinition& definition, QWidget* parent,
                               const graphics::SystemPalette& palette);

} // namespace main_window
