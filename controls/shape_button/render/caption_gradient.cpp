#include "controls/shape_button/render/caption_gradient.h"

#include "common/rounding.h"
#include "controls/shape_button/button_enums.h"

#include <algorithm>

namespace shape_button {

namespace {

int clampChannel(int value) {
    return std::clamp(value, 0, 255);
}

// Red and green round the whole sum; blue rounds only the step, as the original arithmetic did.
// The difference is divided by the extent first, then multiplied by the position.
ColourChannels blend(ColourChannels from, ColourChannels to, double position, double extent) {
    const auto step = [&](int a, int b) {
        return (static_cast<double>(b) - a) / extent * position;
    };
    return {clampChannel(common::roundHalfEven(from.red + step(from.red, to.red))),
            clampChannel(common::roundHalfEven(from.green + step(from.green, to.green))),
            clampChannel(from.blue + common::roundHalfEven(step(from.blue, to.blue)))};
}

} // namespace

common::Colour captionGradientColour(std::int32_t captionStyle, ColourChannels F, ColourChannels S,
                                     int px, int py, double W, double H) {
    const ColourChannels c =
        captionStyle == CaptionGradientHorizontal ? blend(F, S, px, W) : blend(S, F, py, H);
    return common::rgb(c.red, c.green, c.blue);
}

} // namespace shape_button
