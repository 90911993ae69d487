/*
 * Turns the caption effect, state and enabled flag into an ordered list of coloured text outputs,
 * which the caption step replays in order, so later entries paint over earlier ones. Enabled
 * captions pick their pen by state and shift one pixel when pressed; disabled captions use the two
 * system button colours.
 */
#include "controls/shape_button/render/caption_draws.h"

#include "controls/shape_button/button_enums.h"

namespace shape_button {

CaptionDrawList enabledCaptionDraws(std::int32_t captionEffect, VisualState state,
                                    const CaptionColours& colours, std::int32_t x, std::int32_t y) {
    const bool pressed = state == VisualState::Pressed;
    // Pressed wins over hovering; any other state, Normal included, uses ForeColor.
    const common::Colour fore = pressed                          ? colours.ForeColorPressed
                                : state == VisualState::Hovering ? colours.ForeColorHover
                                                                 : colours.ForeColor;
    // Pressing moves the caption, effect included, one pixel right and down.
    const std::int32_t cx = pressed ? x + 1 : x;
    const std::int32_t cy = pressed ? y + 1 : y;
    const common::Colour effect = colours.EffectColor;

    CaptionDrawList list;
    switch (captionEffect) {
    case EffectNone:
        list.add(fore, cx, cy);
        break;
    case EffectRaised:
        // The raised copy sits up-left, except when pressed: then it stays where the caption was.
        list.add(effect, pressed ? x : x - 1, pressed ? y : y - 1);
        list.add(fore, cx, cy);
        break;
    case EffectShadow:
        list.add(effect, cx + 1, cy + 1);
        list.add(fore, cx, cy);
        break;
    case EffectOutline:
        // Each of the nine offsets, zero included, adds an effect copy and then the caption, which
        // fills all 18 entries. For example, pressed at (10, 5), the copies span x 10..12 and y
        // 5..7.
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j) {
                list.add(effect, cx + i, cy + j);
                list.add(fore, cx, cy);
            }
        }
        break;
    // An unknown effect returns an empty list, so no caption text is drawn at all.
    default:
        break;
    }
    return list;
}

CaptionDrawList disabledCaptionDraws(std::int32_t buttonStyle, std::int32_t x, std::int32_t y) {
    CaptionDrawList list;
    // A non-flat style draws the highlight one pixel right and down first, and then the shadow
    // colour at (x, y) over it.
    const bool flat = buttonStyle == 4 || buttonStyle == 6 || buttonStyle == 7 || buttonStyle == 8;
    if (!flat)
        list.add(common::syscolour::ButtonHighlight, x + 1, y + 1);
    list.add(common::syscolour::ButtonShadow, x, y);
    return list;
}

} // namespace shape_button
