#pragma once

#include "common/colour.h"
#include "common/vb_bool.h"
#include "controls/shape_button/button_flags.h"
#include "controls/shape_button/button_properties.h"
#include "controls/shape_button/core/shape_button_events.h"
#include "controls/shape_button/outline/outline.h"
#include "controls/shape_button/render/paint_members.h"
#include "graphics/font.h"
#include "graphics/picture.h"
#include "host/control_host.h"
#include "host/property_bag.h"
#include "host/user_control.h"

#include <cstdint>
#include <string>

namespace shape_button {

// The owner-drawn button. It keeps its properties, follows mouse, keyboard and focus in three
// state flags, raises its events to the container and repaints itself completely on every
// change. Every writer stores, reports the change by the property's name and repaints at once.
class ShapeButton : public host::UserControl {
public:
    // The host must outlive the control; `events` (may be null) receives the events.
    explicit ShapeButton(host::ControlHost& host, ShapeButtonEvents* events = nullptr);
    // The host holds on to the control, so it stays where it was made.
    ShapeButton(const ShapeButton&) = delete;
    ShapeButton& operator=(const ShapeButton&) = delete;

    void setEventHandler(ShapeButtonEvents* events) { m_events = events; }

    // --- properties kept by the control ---
    std::int32_t ButtonShape() const { return m_props.ButtonShape; }
    void setButtonShape(std::int32_t value);
    std::int32_t ButtonStyle() const { return m_props.ButtonStyle; }
    // Also applies the style's colour preset before repainting.
    void setButtonStyle(std::int32_t value);
    std::int32_t ButtonStyleColors() const { return m_props.ButtonStyleColors; }
    void setButtonStyleColors(std::int32_t value);
    std::int32_t ButtonTheme() const { return m_props.ButtonTheme; }
    // Also applies the theme's colours before repainting.
    void setButtonTheme(std::int32_t value);
    std::int32_t ButtonType() const { return m_props.ButtonType; }
    void setButtonType(std::int32_t value);
    std::int32_t CaptionAlignment() const { return m_props.CaptionAlignment; }
    void setCaptionAlignment(std::int32_t value);
    std::int32_t CaptionEffect() const { return m_props.CaptionEffect; }
    void setCaptionEffect(std::int32_t value);
    std::int32_t CaptionStyle() const { return m_props.CaptionStyle; }
    void setCaptionStyle(std::int32_t value);
    std::int32_t DropDown() const { return m_props.DropDown; }
    void setDropDown(std::int32_t value);
    std::int32_t PictureAlignment() const { return m_props.PictureAlignment; }
    void setPictureAlignment(std::int32_t value);

    common::Colour BackColor() const { return m_props.BackColor; }
    void setBackColor(common::Colour value);
    common::Colour BackColorPressed() const { return m_props.BackColorPressed; }
    void setBackColorPressed(common::Colour value);
    common::Colour BackColorHover() const { return m_props.BackColorHover; }
    void setBackColorHover(common::Colour value);
    common::Colour BorderColor() const { return m_props.BorderColor; }
    void setBorderColor(common::Colour value);
    common::Colour BorderColorPressed() const { return m_props.BorderColorPressed; }
    void setBorderColorPressed(common::Colour value);
    common::Colour BorderColorHover() const { return m_props.BorderColorHover; }
    void setBorderColorHover(common::Colour value);
    common::Colour ForeColor() const { return m_props.ForeColor; }
    void setForeColor(common::Colour value);
    common::Colour ForeColorPressed() const { return m_props.ForeColorPressed; }
    void setForeColorPressed(common::Colour value);
    common::Colour ForeColorHover() const { return m_props.ForeColorHover; }
    void setForeColorHover(common::Colour value);
    common::Colour EffectColor() const { return m_props.EffectColor; }
    void setEffectColor(common::Colour value);

    const std::u16string& Caption() const { return m_props.Caption; }
    void setCaption(const std::u16string& value);
    common::VbBool FocusRect() const { return m_props.FocusRect; }
    void setFocusRect(common::VbBool value);
    // The toggle state; its change is reported as "Value".
    common::VbBool value() const { return m_props.value; }
    void setValue(common::VbBool value);
    common::VbBool HandPointer() const { return m_props.HandPointer; }
    void setHandPointer(common::VbBool value);
    const graphics::PicturePtr& Picture() const { return m_props.Picture; }
    void setPicture(graphics::PicturePtr value);
    common::VbBool PictureGray() const { return m_props.PictureGray; }
    void setPictureGray(common::VbBool value);

    // --- the host's own properties, passed through ---
    common::VbBool Enabled() const;
    void setEnabled(common::VbBool value);
    const graphics::Font& Font() const;
    void setFont(const graphics::Font& value);
    std::int16_t MousePointer() const;
    // Throws std::overflow_error for a value outside -32768..32767, before anything is stored.
    void setMousePointer(std::int32_t value);
    const graphics::PicturePtr& MouseIcon() const;
    void setMouseIcon(graphics::PicturePtr value);

    host::DeviceContextHandle hdc() const;
    host::WindowHandle hWnd() const;
    void Refresh();

    // The one paint routine: redraws everything from the properties and the flags.
    void Paint();

    // State flags and the painting's working members, for whoever needs to look.
    const ButtonFlags& flags() const { return m_flags; }
    const PaintMembers& paintMembers() const { return m_paint; }

    // --- host::UserControl ---
    void initProperties() override;
    void readProperties(const host::PropertyBag& bag) override;
    void writeProperties(host::PropertyBag& bag) override;
    void show() override;
    void resize() override;
    void paint() override;
    void click() override;
    void dblClick() override;
    void gotFocus() override;
    void lostFocus() override;
    void keyDown(std::int16_t& keyCode, std::int16_t& shiftState) override;
    void keyPress(std::int16_t& keyAscii) override;
    void keyUp(std::int16_t& keyCode, std::int16_t& shiftState) override;
    void mouseDown(std::int16_t& button, std::int16_t& shiftState, float& x, float& y) override;
    void mouseMove(std::int16_t& button, std::int16_t& shiftState, float& x, float& y) override;
    void mouseUp(std::int16_t& button, std::int16_t& shiftState, float& x, float& y) override;

    // Drag-and-drop notifications of a host that has them: passed on unchanged.
    void oleCompleteDrag(std::int32_t& effect);
    void oleDragDrop(DataObject& data, std::int32_t& effect, std::int16_t& button,
                     std::int16_t& shiftState, float& x, float& y);
    void oleDragOver(DataObject& data, std::int32_t& effect, std::int16_t& button,
                     std::int16_t& shiftState, float& x, float& y, std::int16_t& state);
    void oleGiveFeedback(std::int32_t& effect, common::VbBool& defaultCursors);
    void oleSetData(DataObject& data, std::int16_t& dataFormat);
    void oleStartDrag(DataObject& data, std::int32_t& allowedEffects);

private:
    // Store, report the change under the member's saved key, repaint.
    template <typename T> void write(T ButtonProperties::*member, T value);
    template <typename T> void storeAndReport(T ButtonProperties::*member, T value);
    // One row of the saved keys each.
    template <typename Row> void initialise(const Row& row);
    template <typename Row> void restore(const Row& row, const host::PropertyBag& bag);
    template <typename Row> void save(const Row& row, host::PropertyBag& bag) const;

    host::ControlHost& m_host;
    ShapeButtonEvents* m_events;
    ButtonProperties m_props;
    ButtonFlags m_flags;
    PaintMembers m_paint;
    outline::ShapeOutline m_outline;
};

} // namespace shape_button
