/*
 * Implements the button's property writers, the pass-throughs to properties the host keeps, the
 * paint entry points and the drag-and-drop forwarding. Properties held in m_props go through
 * storeAndReport, which assigns through a pointer-to-member and hands the host the changed key.
 * Most writers then repaint through write, while style and theme put a preset step between the
 * report and the repaint. Host-held properties are set on the host, reported under their own saved
 * key and repainted.
 */
#include "controls/shape_button/core/shape_button.h"

#include "controls/shape_button/core/colour_presets.h"
#include "controls/shape_button/core/saved_keys.h"
#include "controls/shape_button/render/paint.h"

#include <stdexcept>
#include <utility>

namespace shape_button {

// m_events is only a stored pointer, and the OLE forwarders below test it for null, so a control
// made without a handler drops those notifications.
ShapeButton::ShapeButton(host::ControlHost& host, ShapeButtonEvents* events)
    : m_host(host), m_events(events) {}

template <typename T> void ShapeButton::storeAndReport(T ButtonProperties::*member, T value) {
    // Assigning before reporting means any read the host makes while handling propertyChanged
    // already returns the new value; the key comes from savedKeyOf for that same member.
    m_props.*member = std::move(value);
    m_host.propertyChanged(savedKeyOf(member));
}

// The same three steps for every writer, even when the value does not change.
template <typename T> void ShapeButton::write(T ButtonProperties::*member, T value) {
    storeAndReport(member, std::move(value));
    Paint();
}

void ShapeButton::setButtonShape(std::int32_t value) {
    write(&ButtonProperties::ButtonShape, value);
}

void ShapeButton::setButtonStyle(std::int32_t value) {
    storeAndReport(&ButtonProperties::ButtonStyle, value);
    // When the preset receives m_props, it already holds the new ButtonStyle; only ButtonStyle's
    // key is reported here, not any field the preset goes on to change.
    applyStylePreset(value, m_props);
    Paint();
}

void ShapeButton::setButtonStyleColors(std::int32_t value) {
    // A plain write: unlike ButtonStyle and ButtonTheme, no preset is applied.
    write(&ButtonProperties::ButtonStyleColors, value);
}

void ShapeButton::setButtonTheme(std::int32_t value) {
    storeAndReport(&ButtonProperties::ButtonTheme, value);
    // This follows the style writer's order: store and report first, then the theme preset edits
    // m_props, then a single repaint covers both.
    applyThemePreset(value, m_props);
    Paint();
}

void ShapeButton::setButtonType(std::int32_t value) {
    write(&ButtonProperties::ButtonType, value);
}
void ShapeButton::setCaptionAlignment(std::int32_t value) {
    write(&ButtonProperties::CaptionAlignment, value);
}
void ShapeButton::setCaptionEffect(std::int32_t value) {
    write(&ButtonProperties::CaptionEffect, value);
}
void ShapeButton::setCaptionStyle(std::int32_t value) {
    write(&ButtonProperties::CaptionStyle, value);
}
void ShapeButton::setDropDown(std::int32_t value) {
    write(&ButtonProperties::DropDown, value);
}
void ShapeButton::setPictureAlignment(std::int32_t value) {
    write(&ButtonProperties::PictureAlignment, value);
}

void ShapeButton::setBackColor(common::Colour value) {
    write(&ButtonProperties::BackColor, value);
}
void ShapeButton::setBackColorPressed(common::Colour value) {
    write(&ButtonProperties::BackColorPressed, value);
}
void ShapeButton::setBackColorHover(common::Colour value) {
    write(&ButtonProperties::BackColorHover, value);
}
void ShapeButton::setBorderColor(common::Colour value) {
    write(&ButtonProperties::BorderColor, value);
}
void ShapeButton::setBorderColorPressed(common::Colour value) {
    write(&ButtonProperties::BorderColorPressed, value);
}
void ShapeButton::setBorderColorHover(common::Colour value) {
    write(&ButtonProperties::BorderColorHover, value);
}
void ShapeButton::setForeColor(common::Colour value) {
    write(&ButtonProperties::ForeColor, value);
}
void ShapeButton::setForeColorPressed(common::Colour value) {
    write(&ButtonProperties::ForeColorPressed, value);
}
void ShapeButton::setForeColorHover(common::Colour value) {
    write(&ButtonProperties::ForeColorHover, value);
}
void ShapeButton::setEffectColor(common::Colour value) {
    write(&ButtonProperties::EffectColor, value);
}

void ShapeButton::setCaption(const std::u16string& value) {
    // write takes T by value, so the string is copied once into its parameter and then moved into
    // m_props.
    write(&ButtonProperties::Caption, value);
}
void ShapeButton::setFocusRect(common::VbBool value) {
    write(&ButtonProperties::FocusRect, value);
}
void ShapeButton::setValue(common::VbBool value) {
    write(&ButtonProperties::value, value);
}
void ShapeButton::setHandPointer(common::VbBool value) {
    write(&ButtonProperties::HandPointer, value);
}
void ShapeButton::setPicture(graphics::PicturePtr value) {
    write(&ButtonProperties::Picture, std::move(value));
}
void ShapeButton::setPictureGray(common::VbBool value) {
    write(&ButtonProperties::PictureGray, value);
}

common::VbBool ShapeButton::Enabled() const {
    return common::toVbBool(m_host.enabled());
}
void ShapeButton::setEnabled(common::VbBool value) {
    // Any value other than VbFalse enables, so VbTrue and a stray 1 both give true.
    m_host.setEnabled(value != common::VbFalse);
    m_host.propertyChanged(savedKey<EnabledKey>().key);
    Paint();
}

const graphics::Font& ShapeButton::Font() const {
    return m_host.font();
}
void ShapeButton::setFont(const graphics::Font& value) {
    m_host.setFont(value);
    m_host.propertyChanged(savedKey<FontKey>().key);
    Paint();
}

std::int16_t ShapeButton::MousePointer() const {
    return m_host.mousePointer();
}
void ShapeButton::setMousePointer(std::int32_t value) {
    // This is checked against the 16-bit range the host stores: 32767 passes, 32768 throws, and -1
    // is kept as -1.
    if (value < -32768 || value > 32767)
        throw std::overflow_error("MousePointer: overflow");
    m_host.setMousePointer(static_cast<std::int16_t>(value));
    m_host.propertyChanged(savedKey<MousePointerKey>().key);
    Paint();
}

const graphics::PicturePtr& ShapeButton::MouseIcon() const {
    return m_host.mouseIcon();
}
void ShapeButton::setMouseIcon(graphics::PicturePtr value) {
    m_host.setMouseIcon(std::move(value));
    m_host.propertyChanged(savedKey<MouseIconKey>().key);
    Paint();
}

host::DeviceContextHandle ShapeButton::hdc() const {
    return m_host.hdc();
}
host::WindowHandle ShapeButton::hWnd() const {
    return m_host.hWnd();
}
void ShapeButton::Refresh() {
    // The refresh goes straight to the host; this method does not call Paint itself.
    m_host.refresh();
}

void ShapeButton::Paint() {
    paintButton(m_host, m_props, m_flags, m_paint, m_outline);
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
    // With no handler set, the notification is dropped and the host's effect variable is left as
    // it was.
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
