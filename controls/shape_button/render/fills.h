#pragma once

#include "controls/shape_button/render/paint_context.h"
#include "graphics/gradient.h"

namespace shape_button {

// Step 7: the background by ButtonStyleColors. `pair` carries BaseColor in vertex 0 and
// StateColor in vertex 1.
void fillBackground(PaintContext& c, graphics::GradientPair& pair);

// Step 8: the border colours of ButtonStyle and, for styles 5 to 8 on a non-transparent
// button, the style's own fill, which loads its colours into `pair`.
void applyButtonStyle(PaintContext& c, graphics::GradientPair& pair);

} // namespace shape_button
