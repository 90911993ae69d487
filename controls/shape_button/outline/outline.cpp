/*
 * Looks up the geometry table of state.ButtonShape and runs the shared outline procedure with the
 * control's two point lists.
 */
#include "controls/shape_button/outline/outline.h"

#include "controls/shape_button/outline/shape_tables.h"

namespace shape_button::outline {

void ShapeOutline::drawOutline(const PaintState& state) {
    if (const ShapeGeometry* shape = shapeGeometry(state.ButtonShape))
        drawShapeOutline(*shape, state, ShapePoints, FocusPoints);
}

} // namespace shape_button::outline
