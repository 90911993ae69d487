#pragma once

#include "controls/shape_button/button_flags.h"
#include "controls/shape_button/button_properties.h"
#include "controls/shape_button/render/paint_members.h"
#include "controls/shape_button/render/split_color.h"
#include "controls/shape_button/render/style_colours.h"
#include "graphics/surface.h"
#include "host/control_host.h"

namespace shape_button {

// One repaint's view of the control: the steps read the properties and flags and write the
// surface, the border colours (style step) and the working members.
struct PaintContext {
    host::ControlHost& host;
    graphics::Surface& surface;
    ButtonProperties& props;
    const ButtonFlags& flags;
    PaintMembers& members;
    double W;
    double H;
    bool enabled;
    VisualState state;

    ColourChannels split(common::Colour value) const {
        return SplitColor(value, surface.palette());
    }
};

} // namespace shape_button
