#pragma once

#include "common/colour.h"
#include "common/vb_bool.h"
#include "graphics/picture.h"

#include <cstdint>
#include <string>

namespace shape_button {

// The control's own properties, in the order the control keeps them. A member starts at zero
// (or empty) until initialising or restoring sets it: a resize may repaint in between.
struct ButtonProperties {
    std::int32_t ButtonShape = 0;
    std::int32_t ButtonStyle = 0;
    std::int32_t ButtonStyleColors = 0;
    std::int32_t ButtonTheme = 0;
    std::int32_t ButtonType = 0;
    std::int32_t CaptionAlignment = 0;
    std::int32_t CaptionEffect = 0;
    std::int32_t CaptionStyle = 0;
    std::int32_t DropDown = 0;
    std::int32_t PictureAlignment = 0;
    common::Colour BackColor = 0;
    common::Colour BackColorPressed = 0;
    common::Colour BackColorHover = 0;
    common::Colour BorderColor = 0;
    common::Colour BorderColorPressed = 0;
    common::Colour BorderColorHover = 0;
    common::Colour ForeColor = 0;
    common::Colour ForeColorPressed = 0;
    common::Colour ForeColorHover = 0;
    common::Colour EffectColor = 0;
    std::u16string Caption;
    common::VbBool FocusRect = common::VbFalse;
    common::VbBool value = common::VbFalse;
    common::VbBool HandPointer = common::VbFalse;
    graphics::PicturePtr Picture;
    common::VbBool PictureGray = common::VbFalse;
};

} // namespace shape_button
