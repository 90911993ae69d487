#pragma once

#include "common/colour.h"
#include "graphics/device_grid.h"
#include "graphics/picture.h"
#include "graphics/region.h"
#include "graphics/system_palette.h"

namespace graphics {

// What a control's window shows of its rectangle: the window region if one is set, and, while
// the surface is transparent, only the pixels of its mask picture that differ from the mask
// colour.
struct WindowShape {
    bool hasRegion = false;
    Region region;
    bool transparent = false;
    common::Colour maskColor = 0;
};

// The pixels of a width x height window that show under `shape`. `maskPicture` is the
// surface's mask picture in device pixels of `grid` (may be null: then transparency hides
// nothing); its pixels equal to the resolved mask colour are transparent, and a pixel shows when
// any of its device pixels does.
Region visibleRegion(int width, int height, const WindowShape& shape, const Picture* maskPicture,
                     const SystemPalette& palette, const DeviceGrid& grid = DeviceGrid());

} // namespace graphics
