#pragma once

#include "controls/shape_button/button_flags.h"
#include "controls/shape_button/button_properties.h"
#include "controls/shape_button/outline/outline.h"
#include "controls/shape_button/render/paint_members.h"
#include "host/control_host.h"

namespace shape_button {

// The one paint routine: redraws everything from the properties and the flags, every step,
// every time. Besides the host's surface, size, region, mask and cursor it writes the border
// colours (style step), IsPressed of a toggle button that is down, and the working members.
void paintButton(host::ControlHost& host, ButtonProperties& props, ButtonFlags& flags,
                 PaintMembers& members, outline::ShapeOutline& outline);

} // namespace shape_button
