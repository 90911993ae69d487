#pragma once

#include "common/colour.h"
#include "controls/shape_button/button_properties.h"

#include <cstdint>

namespace shape_button {

// The writers of ButtonStyle and ButtonTheme apply the preset of the new value to the
// properties, with no change reported; a value without a preset changes nothing.

// Style: the three back colours and, for some styles, a fill that replaces a non-transparent
// ButtonStyleColors.
void applyStylePreset(std::int32_t buttonStyle, ButtonProperties& props);
// Theme: the three back colours and one colour for all three borders.
void applyThemePreset(std::int32_t buttonTheme, ButtonProperties& props);

} // namespace shape_button
