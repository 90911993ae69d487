#pragma once

#include "common/vb_bool.h"

#include <optional>

namespace shape_button {

// The input state the paint routine reads; never saved.
struct ButtonFlags {
    common::VbBool IsPressed = common::VbFalse;
    // Unset until the first hover test; unset reads as False and equals False.
    std::optional<bool> IsHovering;
    common::VbBool HasFocus = common::VbFalse;

    bool pressed() const { return IsPressed != common::VbFalse; }
    bool hovering() const { return IsHovering.value_or(false); }
    bool focused() const { return HasFocus != common::VbFalse; }
};

} // namespace shape_button
