#pragma once

#include "controls/shape_button/render/paint_context.h"

namespace shape_button {

// Step 10: the caption measured and placed by CaptionAlignment, drawn by CaptionEffect and state
// (or with the disabled look), then recoloured by CaptionStyle. Runs for an empty caption too.
void drawCaption(PaintContext& c);

} // namespace shape_button
