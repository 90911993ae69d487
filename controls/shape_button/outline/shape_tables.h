#pragma once

#include "controls/shape_button/outline/outline_geometry.h"

#include <cstdint>

namespace shape_button::outline {

// One table per ButtonShape; each reads line by line like the shape's own description.
extern const ShapeGeometry rectangleShape;
extern const ShapeGeometry roundRectShape;
extern const ShapeGeometry diamondShape;
extern const ShapeGeometry triangleUpShape;
extern const ShapeGeometry triangleLeftShape;
extern const ShapeGeometry triangleRightShape;
extern const ShapeGeometry triangleDownShape;
extern const ShapeGeometry arrowUpShape;
extern const ShapeGeometry arrowLeftShape;
extern const ShapeGeometry arrowRightShape;
extern const ShapeGeometry arrowDownShape;

// The table of a ButtonShape; nullptr for a value that has no outline.
const ShapeGeometry* shapeGeometry(std::int32_t buttonShape);

} // namespace shape_button::outline
