#pragma once

#include "common/colour.h"
#include "controls/shape_button/render/style_colours.h"

#include <array>
#include <cstdint>

namespace shape_button {

// One text output of the caption: pen colour and top-left corner.
struct CaptionDraw {
    common::Colour colour = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Up to nine effect copies, each followed by the caption itself (the outline effect).
struct CaptionDrawList {
    int count = 0;
    std::array<CaptionDraw, 18> draws{};

    void add(common::Colour colour, std::int32_t x, std::int32_t y) {
        draws[static_cast<std::size_t>(count++)] = CaptionDraw{colour, x, y};
    }
};

struct CaptionColours {
    common::Colour ForeColor = 0;
    common::Colour ForeColorHover = 0;
    common::Colour ForeColorPressed = 0;
    common::Colour EffectColor = 0;
};

// The text outputs of an enabled caption at (x, y), by CaptionEffect and state; empty for
// effects without a meaning.
CaptionDrawList enabledCaptionDraws(std::int32_t captionEffect, VisualState state,
                                    const CaptionColours& colours, std::int32_t x, std::int32_t y);

// A disabled caption ignores effect and state: flat for styles 4, 6, 7, 8, engraved otherwise.
CaptionDrawList disabledCaptionDraws(std::int32_t buttonStyle, std::int32_t x, std::int32_t y);

} // namespace shape_button
