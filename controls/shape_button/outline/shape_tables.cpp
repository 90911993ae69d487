/*
 * Maps a ButtonShape number to its geometry table.
 */
#include "controls/shape_button/outline/shape_tables.h"

#include <array>

namespace shape_button::outline {

namespace {

// Indexed by ButtonShape.
const std::array<const ShapeGeometry*, 11> shapesByButtonShape = {
    &rectangleShape,    &roundRectShape,     &diamondShape,      &triangleUpShape,
    &triangleLeftShape, &triangleRightShape, &triangleDownShape, &arrowUpShape,
    &arrowLeftShape,    &arrowRightShape,    &arrowDownShape,
};

} // namespace

// Values below 0 or above 10 return nullptr, which drawOutline turns into drawing nothing; the
// array's order fixes each number's shape.
const ShapeGeometry* shapeGeometry(std::int32_t buttonShape) {
    if (buttonShape < 0 || buttonShape >= static_cast<std::int32_t>(shapesByButtonShape.size()))
        return nullptr;
    return shapesByButtonShape[static_cast<std::size_t>(buttonShape)];
}

} // namespace shape_button::outline
