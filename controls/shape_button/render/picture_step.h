#pragma once

#include "controls/shape_button/render/paint_context.h"

namespace shape_button {

// Step 9: the picture at its natural size, placed by PictureAlignment and drawn by state,
// greyed when disabled (or, in the normal state, when PictureGray is exactly True).
void drawPicture(PaintContext& c);

} // namespace shape_button
