#pragma once

#include "graphics/picture.h"

namespace progress_bar {

// The pictures the bar is built from. They are compiled into the control, so an instance needs
// no files at run time.
struct BarPictures {
    graphics::PicturePtr barBackLeft;   // rounded left end of the track, 21 x 15
    graphics::PicturePtr barBody;       // track body, 229 x 15, shaded from top to bottom
    graphics::PicturePtr barBackRight;  // rounded right end of the track, 21 x 15
    graphics::PicturePtr backRightEdge; // dark-grey right edge, 1 x 15
    graphics::PicturePtr leftEdge;      // grey left edge, 2 x 15
    graphics::PicturePtr crystal;       // green glow, 115 x 13
};

// Decoded once, on first use, and shared by every instance.
const BarPictures& barPictures();

} // namespace progress_bar
