#pragma once

#include "common/colour.h"

#include <cstdint>
#include <optional>

namespace shape_button {

// What setting ButtonStyle applies: the three back colours and, for some styles, a fill that
// replaces a non-transparent ButtonStyleColors.
struct StylePreset {
    common::Colour BackColor;
    common::Colour BackColorHover;
    common::Colour BackColorPressed;
    std::optional<std::int32_t> ButtonStyleColors;
};

// What setting ButtonTheme applies: the three back colours and one colour for all three borders.
struct ThemePreset {
    common::Colour BackColor;
    common::Colour BackColorHover;
    common::Colour BackColorPressed;
    common::Colour Border;
};

// Empty for values without a preset (they leave every colour unchanged).
std::optional<StylePreset> stylePreset(std::int32_t buttonStyle);
std::optional<ThemePreset> themePreset(std::int32_t buttonTheme);

} // namespace shape_button
