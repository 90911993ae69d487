#include "graphics/system_palette.h"

namespace graphics {

const SystemPalette& SystemPalette::classic() {
    using common::rgb;
    static const SystemPalette palette({
        rgb(212, 208, 200), // 0 scroll bar
        rgb(58, 110, 165),  // 1 desktop
        rgb(10, 36, 106),   // 2 active caption
        rgb(128, 128, 128), // 3 inactive caption
        rgb(212, 208, 200), // 4 menu
        rgb(255, 255, 255), // 5 window
        rgb(0, 0, 0),       // 6 window frame
        rgb(0, 0, 0),       // 7 menu text
        rgb(0, 0, 0),       // 8 window text
        rgb(255, 255, 255), // 9 caption text
        rgb(212, 208, 200), // 10 active border
        rgb(212, 208, 200), // 11 inactive border
        rgb(128, 128, 128), // 12 application workspace
        rgb(10, 36, 106),   // 13 highlight
        rgb(255, 255, 255), // 14 highlight text
        rgb(212, 208, 200), // 15 button face
        rgb(128, 128, 128), // 16 button shadow
        rgb(128, 128, 128), // 17 grey text
        rgb(0, 0, 0),       // 18 button text
        rgb(212, 208, 200), // 19 inactive caption text
        rgb(255, 255, 255), // 20 button highlight
        rgb(64, 64, 64),    // 21 3-D dark shadow
        rgb(212, 208, 200), // 22 3-D light
        rgb(0, 0, 0),       // 23 tooltip text
        rgb(255, 255, 225), // 24 tooltip background
        rgb(181, 181, 181), // 25 unused
        rgb(0, 0, 128),     // 26 hot-tracked item
        rgb(166, 202, 240), // 27 active caption gradient
        rgb(192, 192, 192), // 28 inactive caption gradient
        rgb(49, 106, 197),  // 29 menu highlight
        rgb(212, 208, 200), // 30 menu bar
    });
    return palette;
}

std::optional<common::Colour> SystemPalette::translate(common::Colour value) const {
    if ((value & 0xFF000000u) == 0)
        return value;
    if (common::isSystemColour(value) && (value & 0x00FFFF00u) == 0 &&
        common::systemColourIndex(value) < IndexCount)
        return m_colours[static_cast<std::size_t>(common::systemColourIndex(value))];
    return std::nullopt;
}

common::Colour SystemPalette::resolve(common::Colour value) const {
    return translate(value).value_or(value & 0x00FFFFFFu);
}

} // namespace graphics
