#pragma once

#include "common/colour.h"
#include "controls/shape_button/outline/outline_geometry.h"

#include <array>
#include <cstdint>
#include <optional>

namespace shape_button::outline {

// The conditions the state table asks about; pressed wins over hover because the table tests
// it first.
enum class When : std::uint8_t { Always, Pressed, Hovering, Enabled, FocusShown };

struct EdgeConditions {
    bool pressed = false;
    bool hovering = false;
    bool enabled = true;
    bool focusShown = false; // FocusRect and HasFocus
};

// One line of the state table: for `style`, when `when` holds, draw `row` with `pens` (Pen1 is
// pens[0]). Style 7 draws its row a second time in `focusRepeat` while the focus is shown.
struct EdgeRule {
    std::int32_t style;
    When when;
    EdgeRow row;
    std::array<common::Colour, 5> pens = {};
    Palette palette = Palette::Any;
    std::optional<common::Colour> focusRepeat = std::nullopt;
};

// The first line of the table that matches; nullptr for a style the table does not list.
const EdgeRule* chooseEdgeRule(std::int32_t buttonStyle, const EdgeConditions& conditions);

// The pen of every shape's focus mark.
inline constexpr common::Colour FocusOutlineColour = 0x00D1D1D1u;

// Styles 4, 6 and 7 mark the focus in their edge rows (or their caption) and draw no focus
// outline.
bool drawsFocusOutline(std::int32_t buttonStyle);

} // namespace shape_button::outline
