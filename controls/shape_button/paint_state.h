#pragma once

#include "common/colour.h"
#include "graphics/surface.h"
#include "host/control_host.h"

#include <cstdint>

namespace shape_button {

// What the paint routine hands the outline routines, after it has set the border pen of the
// current state as the surface's ForeColor. The outline draws on `surface` with that pen (and
// may change it; the focus outline leaves 0xD1D1D1 for the dotting pass), and hands its window
// region to `host` (setWindowRegion). W and H are the surface's size in pixels; every
// coordinate is computed from them in double and rounded once with common::roundHalfEven.
struct PaintState {
    graphics::Surface& surface;
    host::ControlHost& host;
    double W;
    double H;

    std::int32_t ButtonShape;
    std::int32_t ButtonStyle;
    std::int32_t ButtonStyleColors;
    bool FocusRect;

    // The state flags as conditions: an unset IsHovering reads as false.
    bool IsPressed;
    bool IsHovering;
    bool HasFocus;
    // The surface's Enabled.
    bool Enabled;

    common::Colour BackColor;
    common::Colour BackColorHover;
    common::Colour BackColorPressed;
    // As the style step of this repaint left them; the pen is already one of these.
    common::Colour BorderColor;
    common::Colour BorderColorHover;
    common::Colour BorderColorPressed;
};

} // namespace shape_button
