#pragma once

#include "controls/shape_button/outline/outline_scheme.h"
#include "controls/shape_button/paint_state.h"

namespace shape_button::outline {

// The outline step of Paint for every ButtonShape. The control keeps one of these for its
// whole life: the two point lists are its fixed members, so a repaint allocates no list.
class ShapeOutline {
public:
    // Sets the window region, draws the border, the edge lines of ButtonStyle and state and the
    // focus outline of state.ButtonShape (0 to 10), starting with the border pen the caller set
    // as the surface's ForeColor and leaving the last pen it set (0xD1D1D1 after a focus
    // outline, for FocusDots). Any other ButtonShape draws nothing and leaves the window region
    // of the previous repaint.
    void drawOutline(const PaintState& state);

    // What the last polygon outline handed the platform: the region polygon and the focus
    // polygon (the first 3, 4 or 7 entries).
    const PointList& shapePoints() const { return ShapePoints; }
    const PointList& focusPoints() const { return FocusPoints; }

private:
    PointList ShapePoints{};
    PointList FocusPoints{};
};

} // namespace shape_button::outline
