/*
 * Picks the colours that a button style imposes: a border triple for styles 1 to 8, and for styles
 * 5 to 8 a two-colour fill chosen by visual state and enabled flag. Each fill helper tests pressed
 * first and returns on the first match, so pressed and hovering looks take precedence over the
 * disabled look.
 */
#include "controls/shape_button/render/style_colours.h"

namespace shape_button {

namespace {

using common::Colour;
using namespace common::syscolour;

// Style 5 has no disabled branch, so a disabled button draws the normal pair and never gets a
// disabled border.
StyleFillColours style5(VisualState state, const BackColours& back) {
    switch (state) {
    case VisualState::Pressed:
        return {0x00A57F71, back.BackColorPressed, {}};
    case VisualState::Hovering:
        return {0x00AC9891, back.BackColorHover, {}};
    default:
        return {back.BackColor, back.BackColor, {}};
    }
}

// Hovering is not told apart from the normal look.
StyleFillColours style6(VisualState state, bool enabled, const BackColours& back) {
    // Pressed is tested before enabled, so a disabled button that is asked to draw pressed still
    // gets the pressed pair.
    if (state == VisualState::Pressed)
        return {back.BackColor, 0x00E0E6E6, {}};
    if (enabled)
        return {back.BackColor, back.BackColorPressed, {}};
    return {0x00DBE7E7, 0x00DBE7E7, Colour{0x008DABAB}};
}

StyleFillColours glass(VisualState state, bool enabled, const BackColours& back) {
    if (state == VisualState::Pressed)
        return {back.BackColorPressed, 0x00F8ECD5, {}};
    if (state == VisualState::Hovering)
        return {back.BackColorHover, 0x00FEFCF7, {}};
    if (enabled)
        return {back.BackColor, 0x00EFEFEF, {}};
    return {0x00F0F0F0, 0x00F4F4F4, Colour{0x00B5B2AD}};
}

// The second colour is white in every case; only the first follows the state.
StyleFillColours gel(VisualState state, bool enabled, const BackColours& back) {
    constexpr Colour White = 0x00FFFFFF;
    if (state == VisualState::Pressed)
        return {back.BackColorPressed, White, {}};
    if (state == VisualState::Hovering)
        return {back.BackColorHover, White, {}};
    if (enabled)
        return {back.BackColor, White, {}};
    return {0x00A4B6B7, White, Colour{0x00A4B6B7}};
}

} // namespace

// Styles 1 and 2 share one triple. Style 8 reuses the back colours, so its border matches the fill
// of each state.
std::optional<BorderColours> styleBorderColours(std::int32_t buttonStyle, const BackColours& back) {
    switch (buttonStyle) {
    case 1:
    case 2:
        return BorderColours{DarkShadow3D, DarkShadow3D, ButtonHighlight};
    case 3:
        return BorderColours{back.BackColor, DarkShadow3D, ButtonHighlight};
    case 4:
        return BorderColours{ButtonShadow, ButtonShadow, ButtonShadow};
    case 5:
        return BorderColours{ButtonFace, 0x00000000, 0x00000000};
    case 6:
        return BorderColours{0x00000000, 0x00000000, 0x00000000};
    case 7:
        return BorderColours{0x008F8F8E, 0x00B17F3C, 0x005C411D};
    case 8:
        return BorderColours{back.BackColor, back.BackColorHover, back.BackColorPressed};
    default:
        return std::nullopt;
    }
}

// A disabled border comes only from styles 6 to 8, and only once pressed has been ruled out (and
// hovering too, for 7 and 8).
std::optional<StyleFillColours> styleFillColours(std::int32_t buttonStyle, VisualState state,
                                                 bool enabled, const BackColours& back) {
    switch (buttonStyle) {
    case 5:
        return style5(state, back);
    case 6:
        return style6(state, enabled, back);
    case 7:
        return glass(state, enabled, back);
    case 8:
        return gel(state, enabled, back);
    default:
        return std::nullopt;
    }
}

} // namespace shape_button
