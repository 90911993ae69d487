/*
 * Builds the one or two gradient rectangles for each kind of fill, as unrounded vertex positions
 * derived from W and H. The caller rounds them and runs them in order with vertex colours it has
 * already loaded. Each span's mode sets whether the colour runs along x or y, and where each
 * vertex sits decides where its colour lands.
 */
#include "controls/shape_button/render/fill_plan.h"

#include "controls/shape_button/button_enums.h"

namespace shape_button {

namespace {

constexpr graphics::GradientMode H0 = graphics::GradientMode::Horizontal;
constexpr graphics::GradientMode V1 = graphics::GradientMode::Vertical;

FillPlan one(GradientSpan a) {
    return FillPlan{1, {a, GradientSpan{}}};
}
FillPlan two(GradientSpan a, GradientSpan b) {
    return FillPlan{2, {a, b}};
}

bool pointsUpOrDown(std::int32_t buttonShape) {
    return buttonShape == ShapeTriangleUp || buttonShape == ShapeTriangleDown ||
           buttonShape == ShapeArrowUp || buttonShape == ShapeArrowDown;
}

} // namespace

// Two-span plans split the surface at half its width or height. For W = 100 and H = 60,
// GradientVerticalCentre fills (100,0)-(0,30) and then (0,60)-(100,30). Vertex 0's colour lands at
// both the top and the bottom, and vertex 1's meets in the middle.
FillPlan backgroundFillPlan(std::int32_t buttonStyleColors, double W, double H) {
    switch (buttonStyleColors) {
    case GradientHorizontal:
        return one({H0, 0, H, W, 0});
    case GradientVertical:
        return one({V1, 0, H, W, 0});
    case GradientVerticalCentre:
        return two({V1, W, 0, 0, H / 2}, {V1, 0, H, W, H / 2});
    case GradientVerticalEdges:
        return two({V1, 0, H / 2, W, 0}, {V1, 0, H / 2, W, H});
    case GradientHorizontalCentre:
        return two({H0, 0, 0, W / 2, H}, {H0, W, H, W / 2, 0});
    case GradientHorizontalEdges:
        return two({H0, W / 2, 0, 0, H}, {H0, W / 2, H, W, 0});
    // Any other value, solid and transparent included, gives count 0, so nothing is filled.
    default:
        return {};
    }
}

FillPlan plainStyleFillPlan(double W, double H) {
    return one({V1, 0, H, W, 0});
}

FillPlan glassFillPlan(std::int32_t buttonShape, double W, double H) {
    if (pointsUpOrDown(buttonShape))
        return two({H0, W / 1.5, 0, 0, H}, {H0, W / 2, H, W + 25, 0});
    return two({V1, 0, H / 1.5, W, 0}, {V1, 0, H / 2, W, H + 25});
}

FillPlan gelFillPlan(std::int32_t buttonShape, double W, double H) {
    // The first span begins outside the surface; for W = 60 it starts at x = -10.
    if (pointsUpOrDown(buttonShape))
        return two({H0, W, 0, -W / 6, H}, {H0, W / 2, H, W + W / 3, 0});
    return two({V1, 0, H, W, -H / 6}, {V1, 0, H / 2, W, H + H / 3});
}

} // namespace shape_button
