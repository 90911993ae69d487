#pragma once

#include "common/colour.h"
#include "graphics/system_palette.h"

namespace shape_button {

struct ColourChannels {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Resolves a system colour to the user's current colour (a value the translation refuses is
// used as it stands), then takes the channels apart, masking before dividing.
ColourChannels SplitColor(common::Colour value, const graphics::SystemPalette& palette);

} // namespace shape_button
