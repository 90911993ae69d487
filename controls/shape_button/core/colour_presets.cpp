/*
 * Applies the colour presets of ButtonStyle and ButtonTheme. presetOf maps a value from 1 to 8
 * onto a row of a fixed table. The apply functions copy that row's three back colours into
 * ButtonProperties, then add either the style's optional fill or the theme's one border colour.
 * Values outside 1 to 8, including 0, find no row and leave the properties as they are.
 */
#include "controls/shape_button/core/colour_presets.h"

#include <array>
#include <optional>

namespace shape_button {

namespace {

using common::syscolour::ButtonFace;
using common::syscolour::Desktop;

// Field order is normal, hover, pressed, unlike the order in ButtonProperties (normal, pressed,
// hover); the table rows follow this struct.
struct BackColours {
    common::Colour BackColor;
    common::Colour BackColorHover;
    common::Colour BackColorPressed;
};

struct StylePreset {
    BackColours back;
    // Unset for the rows that leave the fill alone.
    std::optional<std::int32_t> ButtonStyleColors;
};

struct ThemePreset {
    BackColours back;
    common::Colour Border;
};

// Indexed by ButtonStyle - 1.
constexpr std::array<StylePreset, 8> StylePresets = {{
    {{ButtonFace, ButtonFace, ButtonFace}, std::nullopt},
    {{ButtonFace, ButtonFace, ButtonFace}, std::nullopt},
    {{ButtonFace, ButtonFace, ButtonFace}, std::nullopt},
    {{ButtonFace, ButtonFace, 0x00999999}, 1},
    {{ButtonFace, 0x00B6A59F, 0x00AF8C80}, std::nullopt},
    {{0x00D2DEDD, 0x00FFFFFF, 0x00FFFFFF}, 3},
    {{0x00D8D8D8, 0x00F7DBA5, 0x00EFCE92}, std::nullopt},
    {{Desktop, Desktop, Desktop}, std::nullopt},
}};

// Indexed by ButtonTheme - 1.
constexpr std::array<ThemePreset, 8> ThemePresets = {{
    {{0x00F1B39A, 0x00FDF7F4, 0x00FAE6DD}, 0x00F1B39A},
    {{0x003DB4A2, 0x00DFF4F2, 0x00B8E7E0}, 0x003DB4A2},
    {{0x00B5A09D, 0x00F7F5F4, 0x00ECE7E6}, 0x00B5A09D},
    {{0x00ABC2C2, 0x00F2F8F8, 0x00E6EDEE}, 0x00ABC2C2},
    {{0x0002C5F5, 0x00E2F9FF, 0x00AFEFFE}, 0x0002C5F5},
    {{0x0026368B, 0x004763FF, 0x00425CEE}, 0x000000FF},
    {{0x00578B2E, 0x009FFF54, 0x0080CD43}, 0x0000FF00},
    {{0x008B4027, 0x00FF7648, 0x00CD5F3A}, 0x00FF0000},
}};

// The preset of values 1 to 8; null for any other.
template <typename Preset>
const Preset* presetOf(const std::array<Preset, 8>& presets, std::int32_t value) {
    // Checked before the index is formed, so value - 1 lies in 0 to 7; 0, negatives and 9 and up
    // all give null.
    if (value < 1 || value > 8)
        return nullptr;
    return &presets[static_cast<std::size_t>(value - 1)];
}

void applyBackColours(const BackColours& back, ButtonProperties& props) {
    props.BackColor = back.BackColor;
    props.BackColorHover = back.BackColorHover;
    props.BackColorPressed = back.BackColorPressed;
}

} // namespace

void applyStylePreset(std::int32_t buttonStyle, ButtonProperties& props) {
    const StylePreset* preset = presetOf(StylePresets, buttonStyle);
    if (!preset)
        return;
    applyBackColours(preset->back, props);
    // A transparent button stays transparent.
    if (preset->ButtonStyleColors && props.ButtonStyleColors != 0)
        props.ButtonStyleColors = *preset->ButtonStyleColors;
}

void applyThemePreset(std::int32_t buttonTheme, ButtonProperties& props) {
    const ThemePreset* preset = presetOf(ThemePresets, buttonTheme);
    if (!preset)
        return;
    applyBackColours(preset->back, props);
    // All three borders take the same colour, so a theme gives the border no change on hover or
    // press.
    props.BorderColor = preset->Border;
    props.BorderColorHover = preset->Border;
    props.BorderColorPressed = preset->Border;
}

} // namespace shape_button
