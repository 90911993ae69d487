#include "controls/shape_button/core/shape_button.h"

#include "controls/shape_button/core/colour_presets.h"

#include <stdexcept>
#include <utility>

namespace shape_button {

ShapeButton::ShapeButton(host::ControlHost& host, ShapeButtonEvents* events)
    : m_host(host), m_events(events) {}

// Store, report by name, repaint: the same three steps for every writer, even when the value
// does not change.
template <typename T> void ShapeButton::write(T& member, T value, const char* name) {
    member = std::move(value);
    m_host.propertyChanged(name);
    Paint();
}

void ShapeButton::setButtonShape(std::int32_t value) {
    write(m_props.ButtonShape, value, "ButtonShape");
}

void ShapeButton::setButtonStyle(std::int32_t value) {
    m_props.ButtonStyle = value;
    m_host.propertyChanged("ButtonStyle");
    if (const auto preset = stylePreset(value)) {
        m_props.BackColor = preset->BackColor;
        m_props.BackColorHover = preset->BackColorHover;
        m_props.BackColorPressed = preset->BackColorPressed;
        // A transparent button stays transparent; the change is not reported.
        if (preset->ButtonStyleColors && m_props.ButtonStyleColors != 0)
            m_props.ButtonStyleColors = *preset->ButtonStyleColors;
    }
    Paint();
}

void ShapeButton::setButtonStyleColors(std::int32_t value) {
    write(m_props.ButtonStyleColors, value, "ButtonStyleColors");
}

void ShapeButton::setButtonTheme(std::int32_t value) {
    m_props.ButtonTheme = value;
    m_host.propertyChanged("ButtonTheme");
    if (const auto preset = themePreset(value)) {
        m_props.BackColor = preset->BackColor;
        m_props.BackColorHover = preset->BackColorHover;
        m_props.BackColorPressed = preset->BackColorPressed;
        m_props.BorderColor = preset->Border;
        m_props.BorderColorHover = preset->Border;
        m_props.BorderColorPressed = preset->Border;
    }
    Paint();
}

void ShapeButton::setButtonType(std::int32_t value) {
    write(m_props.ButtonType, value, "ButtonType");
}
void ShapeButton::setCaptionAlignment(std::int32_t value) {
    write(m_props.CaptionAlignment, value, "CaptionAlignment");
}
void ShapeButton::setCaptionEffect(std::int32_t value) {
    write(m_props.CaptionEffect, value, "CaptionEffect");
}
void ShapeButton::setCaptionStyle(std::int32_t value) {
    write(m_props.CaptionStyle, value, "CaptionStyle");
}
void ShapeButton::setDropDown(std::int32_t value) {
    write(m_props.DropDown, value, "DropDown");
}
void ShapeButton::setPictureAlignment(std::int32_t value) {
    write(m_props.PictureAlignment, value, "PictureAlignment");
}

void ShapeButton::setBackColor(common::Colour value) {
    write(m_props.BackColor, value, "BackColor");
}
void ShapeButton::setBackColorPressed(common::Colour value) {
    write(m_props.BackColorPressed, value, "BackColorPressed");
}
void ShapeButton::setBackColorHover(common::Colour value) {
    write(m_props.BackColorHover, value, "BackColorHover");
}
void ShapeButton::setBorderColor(common::Colour value) {
    write(m_props.BorderColor, value, "BorderColor");
}
void ShapeButton::setBorderColorPressed(common::Colour value) {
    write(m_props.BorderColorPressed, value, "BorderColorPressed");
}
void ShapeButton::setBorderColorHover(common::Colour value) {
    write(m_props.BorderColorHover, value, "BorderColorHover");
}
void ShapeButton::setForeColor(common::Colour value) {
    write(m_props.ForeColor, value, "ForeColor");
}
void ShapeButton::setForeColorPressed(common::Colour value) {
    write(m_props.ForeColorPressed, value, "ForeColorPressed");
}
void ShapeButton::setForeColorHover(common::Colour value) {
    write(m_props.ForeColorHover, value, "ForeColorHover");
}
void ShapeButton::setEffectColor(common::Colour value) {
    write(m_props.EffectColor, value, "EffectColor");
}

void ShapeButton::setCaption(const std::u16string& value) {
    write(m_props.Caption, value, "Caption");
}
void ShapeButton::setFocusRect(common::VbBool value) {
    write(m_props.FocusRect, value, "FocusRect");
}
void ShapeButton::setValue(common::VbBool value) {
    write(m_props.value, value, "Value");
}
void ShapeButton::setHandPointer(common::VbBool value) {
    write(m_props.HandPointer, value, "HandPointer");
}
void ShapeButton::setPicture(graphics::PicturePtr value) {
    write(m_props.Picture, std::move(value), "Picture");
}
void ShapeButton::setPictureGray(common::VbBool value) {
    write(m_props.PictureGray, value, "PictureGray");
}

common::VbBool ShapeButton::Enabled() const {
    return common::toVbBool(m_host.enabled());
}
void ShapeButton::setEnabled(common::VbBool value) {
    m_host.setEnabled(value != common::VbFalse);
    m_host.propertyChanged("Enabled");
    Paint();
}

const graphics::Font& ShapeButton::Font() const {
    return m_host.font();
}
void ShapeButton::setFont(const graphics::Font& value) {
    m_host.setFont(value);
    m_host.propertyChanged("Font");
    Paint();
}

std::int16_t ShapeButton::MousePointer() const {
    return m_host.mousePointer();
}
void ShapeButton::setMousePointer(std::int32_t value) {
    if (value < -32768 || value > 32767)
        throw std::overflow_error("MousePointer: overflow");
    m_host.setMousePointer(static_cast<std::int16_t>(value));
    m_host.propertyChanged("MousePointer");
    Paint();
}

const graphics::PicturePtr& ShapeButton::MouseIcon() const {
    return m_host.mouseIcon();
}
void ShapeButton::setMouseIcon(graphics::PicturePtr value) {
    m_host.setMouseIcon(std::move(value));
    m_host.propertyChanged("MouseIcon");
    Paint();
}

host::DeviceContextHandle ShapeButton::hdc() const {
    return m_host.hdc();
}
host::WindowHandle ShapeButton::hWnd() const {
    return m_host.hWnd();
}
void ShapeButton::Refresh() {
    m_host.refresh();
}

void ShapeButton::initProperties() {
    // The size change may repaint before the members below are set.
    m_host.setWidth(1200);
    m_host.setHeight(500);
    m_props.ButtonStyle = 1;
    m_props.ButtonStyleColors = 1;
    m_props.ButtonShape = 0;
    m_props.CaptionAlignment = 2;
    m_props.PictureAlignment = 2;
    m_props.ButtonTheme = 0;
    m_props.BackColor = common::syscolour::ButtonFace;
    m_props.BackColorPressed = common::syscolour::ButtonFace;
    m_props.BackColorHover = common::syscolour::ButtonFace;
    m_props.ButtonType = 0;
    m_props.CaptionStyle = 0;
    m_props.CaptionEffect = 0;
    m_props.DropDown = 0;
    m_props.ForeColor = 0x00000000;
    m_props.ForeColorPressed = 0x000000FF;
    m_props.ForeColorHover = 0x00FF0000;
    m_props.EffectColor = 0x00FFFFFF;
    m_props.Caption = m_host.ambientDisplayName();
    m_props.FocusRect = common::VbTrue;
    m_props.value = common::VbFalse;
    m_props.HandPointer = common::VbFalse;
    m_props.Picture = nullptr;
    m_props.PictureGray = common::VbFalse;
    m_host.setEnabled(true);
    graphics::Font font = m_host.font();
    font.name = u"Tahoma";
    m_host.setFont(font);
    Paint();
}

void ShapeButton::show() {
    Paint();
}
void ShapeButton::resize() {
    Paint();
}
void ShapeButton::paint() {
    Paint();
}

void ShapeButton::oleCompleteDrag(std::int32_t& effect) {
    if (m_events)
        m_events->OLECompleteDrag(effect);
}
void ShapeButton::oleDragDrop(DataObject& data, std::int32_t& effect, std::int16_t& button,
                              std::int16_t& shiftState, float& x, float& y) {
    if (m_events)
        m_events->OLEDragDrop(data, effect, button, shiftState, x, y);
}
void ShapeButton::oleDragOver(DataObject& data, std::int32_t& effect, std::int16_t& button,
                              std::int16_t& shiftState, float& x, float& y, std::int16_t& state) {
    if (m_events)
        m_events->OLEDragOver(data, effect, button, shiftState, x, y, state);
}
void ShapeButton::oleGiveFeedback(std::int32_t& effect, common::VbBool& defaultCursors) {
    if (m_events)
        m_events->OLEGiveFeedback(effect, defaultCursors);
}
void ShapeButton::oleSetData(DataObject& data, std::int16_t& dataFormat) {
    if (m_events)
        m_events->OLESetData(data, dataFormat);
}
void ShapeButton::oleStartDrag(DataObject& data, std::int32_t& allowedEffects) {
    if (m_events)
        m_events->OLEStartDrag(data, allowedEffects);
}

} // namespace shape_button
