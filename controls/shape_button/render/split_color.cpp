/*
 * Resolves a colour through the palette, then splits it: 0x00336699 gives red 0x99, green 0x66 and
 * blue 0x33.
 */
#include "controls/shape_button/render/split_color.h"

namespace shape_button {

ColourChannels SplitColor(common::Colour value, const graphics::SystemPalette& palette) {
    value = palette.translate(value).value_or(value);
    return {static_cast<int>(value & 0xFFu), static_cast<int>((value & 0xFF00u) / 256u),
            static_cast<int>((value & 0xFF0000u) / 65536u)};
}

} // namespace shape_button
