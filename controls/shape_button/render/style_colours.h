#pragma once

#include "common/colour.h"

#include <cstdint>
#include <optional>

namespace shape_button {

// Which look a repaint draws: pressed wins over hover.
enum class VisualState { Normal, Hovering, Pressed };

struct BackColours {
    common::Colour BackColor = 0;
    common::Colour BackColorHover = 0;
    common::Colour BackColorPressed = 0;
};

struct BorderColours {
    common::Colour BorderColor = 0;
    common::Colour BorderColorHover = 0;
    common::Colour BorderColorPressed = 0;
};

// The border colours a style writes over the user's; empty for styles 0 and 9 and above.
std::optional<BorderColours> styleBorderColours(std::int32_t buttonStyle, const BackColours& back);

// The two colours of a style's own fill, and the border a disabled row writes as well.
struct StyleFillColours {
    common::Colour vertex0 = 0;
    common::Colour vertex1 = 0;
    std::optional<common::Colour> disabledBorder;
};

// Empty for the styles without a fill of their own (1 to 4 and values outside 1 to 8).
std::optional<StyleFillColours> styleFillColours(std::int32_t buttonStyle, VisualState state,
                                                 bool enabled, const BackColours& back);

} // namespace shape_button
