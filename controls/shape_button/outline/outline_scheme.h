#pragma once

#include "controls/shape_button/outline/outline_geometry.h"
#include "controls/shape_button/paint_state.h"
#include "graphics/geometry.h"

#include <array>

namespace shape_button::outline {

using PointList = std::array<graphics::Point, MaxPolygonPoints>;

// The one outline procedure of every shape: region, border, the shape's extra before the edge
// lines, the edge row the state table picks, the focus outline and the shape's pass after it.
// The region polygon goes through shapePoints and the focus polygon through focusPoints.
void drawShapeOutline(const ShapeGeometry& shape, const PaintState& state, PointList& shapePoints,
                      PointList& focusPoints);

} // namespace shape_button::outline
