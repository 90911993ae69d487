#pragma once

#include "controls/shape_button/render/paint_context.h"

namespace shape_button {

// Step 14: dots the focus outline the outline routine has just drawn, by turning the pixels of
// the current pen colour black where both coordinates are odd or both are even.
void FocusDots(PaintContext& c);

// Step 15: the rectangle around the caption of a focused ButtonStyle 4 button.
void drawCaptionFocusBox(PaintContext& c);

// Step 16: the two black chevrons of DropDown.
void drawDropDownMark(PaintContext& c);

} // namespace shape_button
