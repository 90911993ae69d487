#pragma once

#include "common/colour.h"
#include "common/vb_bool.h"
#include "controls/shape_button/button_properties.h"
#include "graphics/picture.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace shape_button {

// What initialising a new instance sets a member to.
enum class Initial { Default, Untouched, DisplayName };

// A key kept in a member of the control. Its value type is its kind in the saved state: a
// 32-bit integer, a colour, a boolean, a string or a picture.
template <typename T> struct MemberKey {
    std::string_view key;
    T ButtonProperties::*member;
    T byDefault;
    Initial initial = Initial::Default;
};

// The host's own properties of the control's surface, passed through.
struct EnabledKey {
    std::string_view key;
    common::VbBool byDefault;
};
// Defaults to the container's font.
struct FontKey {
    std::string_view key;
};
// Defaults to none.
struct MouseIconKey {
    std::string_view key;
};
struct MousePointerKey {
    std::string_view key;
    std::int16_t byDefault;
};

// The 30 keys of the saved state, in the order they are read and written, with the defaults
// that reading falls back to and writing leaves out. A member's writer reports its change under
// the same key.
inline const auto SavedKeys = std::tuple{
    MemberKey<std::int32_t>{"ButtonShape", &ButtonProperties::ButtonShape, 0},
    MemberKey<std::int32_t>{"ButtonStyle", &ButtonProperties::ButtonStyle, 1},
    MemberKey<std::int32_t>{"ButtonStyleColors", &ButtonProperties::ButtonStyleColors, 1},
    MemberKey<std::int32_t>{"ButtonTheme", &ButtonProperties::ButtonTheme, 0},
    MemberKey<std::int32_t>{"ButtonType", &ButtonProperties::ButtonType, 0},
    MemberKey<std::int32_t>{"CaptionAlignment", &ButtonProperties::CaptionAlignment, 2},
    MemberKey<std::int32_t>{"CaptionEffect", &ButtonProperties::CaptionEffect, 0},
    MemberKey<std::int32_t>{"CaptionStyle", &ButtonProperties::CaptionStyle, 0},
    MemberKey<std::int32_t>{"DropDown", &ButtonProperties::DropDown, 0},
    MemberKey<std::int32_t>{"PictureAlignment", &ButtonProperties::PictureAlignment, 2},
    MemberKey<common::Colour>{"BackColor", &ButtonProperties::BackColor,
                              common::syscolour::ButtonFace},
    MemberKey<common::Colour>{"BackColorPressed", &ButtonProperties::BackColorPressed,
                              common::syscolour::ButtonFace},
    MemberKey<common::Colour>{"BackColorHover", &ButtonProperties::BackColorHover,
                              common::syscolour::ButtonFace},
    // Painting sets the borders of a new instance at its first repaint.
    MemberKey<common::Colour>{"BorderColor", &ButtonProperties::BorderColor, 0, Initial::Untouched},
    MemberKey<common::Colour>{"BorderColorPressed", &ButtonProperties::BorderColorPressed, 0,
                              Initial::Untouched},
    MemberKey<common::Colour>{"BorderColorHover", &ButtonProperties::BorderColorHover, 0,
                              Initial::Untouched},
    MemberKey<common::Colour>{"ForeColor", &ButtonProperties::ForeColor, 0},
    MemberKey<common::Colour>{"ForeColorPressed", &ButtonProperties::ForeColorPressed, 0x000000FF},
    MemberKey<common::Colour>{"ForeColorHover", &ButtonProperties::ForeColorHover, 0x00FF0000},
    MemberKey<common::Colour>{"EffectColor", &ButtonProperties::EffectColor, 0x00FFFFFF},
    MemberKey<std::u16string>{"Caption", &ButtonProperties::Caption, u"ShapeButton",
                              Initial::DisplayName},
    MemberKey<common::VbBool>{"FocusRect", &ButtonProperties::FocusRect, common::VbTrue},
    MemberKey<common::VbBool>{"Value", &ButtonProperties::value, common::VbFalse},
    MemberKey<common::VbBool>{"HandPointer", &ButtonProperties::HandPointer, common::VbFalse},
    MemberKey<graphics::PicturePtr>{"Picture", &ButtonProperties::Picture, nullptr},
    MemberKey<common::VbBool>{"PictureGray", &ButtonProperties::PictureGray, common::VbFalse},
    EnabledKey{"Enabled", common::VbTrue},
    FontKey{"Font"},
    MouseIconKey{"MouseIcon"},
    MousePointerKey{"MousePointer", 0},
};

// Calls `visit` with each key of the table in its order.
template <typename Visit> void forEachSavedKey(Visit&& visit) {
    std::apply([&](const auto&... row) { (visit(row), ...); }, SavedKeys);
}

// The saved key of a member; every member of ButtonProperties has one.
template <typename T> std::string_view savedKeyOf(T ButtonProperties::*member) {
    std::string_view found;
    forEachSavedKey([&](const auto& row) {
        if constexpr (std::is_same_v<std::decay_t<decltype(row)>, MemberKey<T>>) {
            if (row.member == member)
                found = row.key;
        }
    });
    return found;
}

// The row of a host property (EnabledKey, FontKey, MouseIconKey, MousePointerKey).
template <typename Row> const Row& savedKey() {
    return std::get<Row>(SavedKeys);
}

} // namespace shape_button
