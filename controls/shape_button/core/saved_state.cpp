#include "controls/shape_button/core/shape_button.h"

// The 30 keys of the saved state, read and written in one order with one set of defaults. A
// failing key ends the operation there: the keys before it are done, the ones after are not.

namespace shape_button {

namespace {

using common::syscolour::ButtonFace;

const std::u16string DefaultCaption = u"ShapeButton";

} // namespace

void ShapeButton::readProperties(const host::PropertyBag& bag) {
    ButtonProperties& p = m_props;
    p.ButtonShape = bag.readLong("ButtonShape", 0);
    p.ButtonStyle = bag.readLong("ButtonStyle", 1);
    p.ButtonStyleColors = bag.readLong("ButtonStyleColors", 1);
    p.ButtonTheme = bag.readLong("ButtonTheme", 0);
    p.ButtonType = bag.readLong("ButtonType", 0);
    p.CaptionAlignment = bag.readLong("CaptionAlignment", 2);
    p.CaptionEffect = bag.readLong("CaptionEffect", 0);
    p.CaptionStyle = bag.readLong("CaptionStyle", 0);
    p.DropDown = bag.readLong("DropDown", 0);
    p.PictureAlignment = bag.readLong("PictureAlignment", 2);
    p.BackColor = bag.readColour("BackColor", ButtonFace);
    p.BackColorPressed = bag.readColour("BackColorPressed", ButtonFace);
    p.BackColorHover = bag.readColour("BackColorHover", ButtonFace);
    p.BorderColor = bag.readColour("BorderColor", 0);
    p.BorderColorPressed = bag.readColour("BorderColorPressed", 0);
    p.BorderColorHover = bag.readColour("BorderColorHover", 0);
    p.ForeColor = bag.readColour("ForeColor", 0);
    p.ForeColorPressed = bag.readColour("ForeColorPressed", 0x000000FF);
    p.ForeColorHover = bag.readColour("ForeColorHover", 0x00FF0000);
    p.EffectColor = bag.readColour("EffectColor", 0x00FFFFFF);
    p.Caption = bag.readString("Caption", DefaultCaption);
    p.FocusRect = bag.readBool("FocusRect", common::VbTrue);
    p.value = bag.readBool("Value", common::VbFalse);
    p.HandPointer = bag.readBool("HandPointer", common::VbFalse);
    p.Picture = bag.readPicture("Picture", nullptr);
    p.PictureGray = bag.readBool("PictureGray", common::VbFalse);
    m_host.setEnabled(bag.readBool("Enabled", common::VbTrue) != common::VbFalse);
    setFont(bag.readFont("Font", m_host.ambientFont()));
    setMouseIcon(bag.readPicture("MouseIcon", nullptr));
    m_host.setMousePointer(bag.readInteger("MousePointer", 0));
}

void ShapeButton::writeProperties(host::PropertyBag& bag) {
    const ButtonProperties& p = m_props;
    bag.writeLong("ButtonShape", p.ButtonShape, 0);
    bag.writeLong("ButtonStyle", p.ButtonStyle, 1);
    bag.writeLong("ButtonStyleColors", p.ButtonStyleColors, 1);
    bag.writeLong("ButtonTheme", p.ButtonTheme, 0);
    bag.writeLong("ButtonType", p.ButtonType, 0);
    bag.writeLong("CaptionAlignment", p.CaptionAlignment, 2);
    bag.writeLong("CaptionEffect", p.CaptionEffect, 0);
    bag.writeLong("CaptionStyle", p.CaptionStyle, 0);
    bag.writeLong("DropDown", p.DropDown, 0);
    bag.writeLong("PictureAlignment", p.PictureAlignment, 2);
    bag.writeColour("BackColor", p.BackColor, ButtonFace);
    bag.writeColour("BackColorPressed", p.BackColorPressed, ButtonFace);
    bag.writeColour("BackColorHover", p.BackColorHover, ButtonFace);
    bag.writeColour("BorderColor", p.BorderColor, 0);
    bag.writeColour("BorderColorPressed", p.BorderColorPressed, 0);
    bag.writeColour("BorderColorHover", p.BorderColorHover, 0);
    bag.writeColour("ForeColor", p.ForeColor, 0);
    bag.writeColour("ForeColorPressed", p.ForeColorPressed, 0x000000FF);
    bag.writeColour("ForeColorHover", p.ForeColorHover, 0x00FF0000);
    bag.writeColour("EffectColor", p.EffectColor, 0x00FFFFFF);
    bag.writeString("Caption", p.Caption, DefaultCaption);
    bag.writeBool("FocusRect", p.FocusRect, common::VbTrue);
    bag.writeBool("Value", p.value, common::VbFalse);
    bag.writeBool("HandPointer", p.HandPointer, common::VbFalse);
    bag.writePicture("Picture", p.Picture, nullptr);
    bag.writeBool("PictureGray", p.PictureGray, common::VbFalse);
    bag.writeBool("Enabled", common::toVbBool(m_host.enabled()), common::VbTrue);
    bag.writeFont("Font", m_host.font(), m_host.ambientFont());
    bag.writePicture("MouseIcon", m_host.mouseIcon(), nullptr);
    bag.writeInteger("MousePointer", m_host.mousePointer(), 0);
}

} // namespace shape_button
