#pragma once

#include "graphics/gradient.h"

#include <array>
#include <cstdint>

namespace shape_button {

// One gradient rectangle: where vertex 0 and vertex 1 go, before rounding.
struct GradientSpan {
    graphics::GradientMode mode = graphics::GradientMode::Horizontal;
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
};

// The one or two gradient fills of a background or a style; empty when nothing is filled.
struct FillPlan {
    int count = 0;
    std::array<GradientSpan, 2> spans{};
};

// Step 7: the gradients of ButtonStyleColors 2 to 7 (other values fill no gradient).
FillPlan backgroundFillPlan(std::int32_t buttonStyleColors, double W, double H);

// Styles 5 and 6: one vertical fill with vertex 1's colour at the top.
FillPlan plainStyleFillPlan(double W, double H);

// Style 7 (glass) and style 8 (gel): the shapes that point up or down run along x.
FillPlan glassFillPlan(std::int32_t buttonShape, double W, double H);
FillPlan gelFillPlan(std::int32_t buttonShape, double W, double H);

} // namespace shape_button
