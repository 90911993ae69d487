#pragma once

#include "common/vb_bool.h"

#include <cstdint>
#include <map>
#include <vector>

namespace shape_button {

// The drag-and-drop data a host hands with the OLE notifications: bytes by clipboard format.
// The control only passes it on.
struct DataObject {
    std::map<std::int16_t, std::vector<std::uint8_t>> formats;
};

// The events a ShapeButton raises to its container, in their order of declaration. Every
// argument is the very variable the host handed the control, so a handler that changes one
// changes what the host sees. A container overrides the ones it handles.
class ShapeButtonEvents {
public:
    virtual void Click() {}
    virtual void DblClick() {}
    virtual void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) { (void)KeyCode, (void)Shift; }
    virtual void KeyPress(std::int16_t& KeyAscii) { (void)KeyAscii; }
    virtual void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) { (void)KeyCode, (void)Shift; }
    virtual void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void OLECompleteDrag(std::int32_t& Effect) { (void)Effect; }
    virtual void OLEDragDrop(DataObject& data, std::int32_t& Effect, std::int16_t& Button,
                             std::int16_t& Shift, float& X, float& Y) {
        (void)data, (void)Effect, (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void OLEDragOver(DataObject& data, std::int32_t& Effect, std::int16_t& Button,
                             std::int16_t& Shift, float& X, float& Y, std::int16_t& State) {
        (void)data, (void)Effect, (void)Button, (void)Shift, (void)X, (void)Y, (void)State;
    }
    virtual void OLEGiveFeedback(std::int32_t& Effect, common::VbBool& DefaultCursors) {
        (void)Effect, (void)DefaultCursors;
    }
    virtual void OLESetData(DataObject& data, std::int16_t& DataFormat) {
        (void)data, (void)DataFormat;
    }
    virtual void OLEStartDrag(DataObject& data, std::int32_t& AllowedEffects) {
        (void)data, (void)AllowedEffects;
    }

protected:
    ~ShapeButtonEvents() = default;
};

} // namespace shape_button
