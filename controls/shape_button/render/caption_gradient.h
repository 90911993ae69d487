#pragma once

#include "common/colour.h"
#include "controls/shape_button/render/split_color.h"

#include <cstdint>

namespace shape_button {

// The colour CaptionStyle 1 (along x, F at the left edge to S at the right) or 2 (along y, S at
// the top edge to F at the bottom) gives the caption pixel at (px, py) of a W x H surface.
// Channels are clamped to 0..255 for a caption that overflows the control.
common::Colour captionGradientColour(std::int32_t captionStyle, ColourChannels F, ColourChannels S,
                                     int px, int py, double W, double H);

} // namespace shape_button
