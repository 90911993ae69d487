#pragma once

#include <cstdint>

namespace host {

class PropertyBag;

// Mouse buttons and shift state as the notifications carry them.
namespace mouse {
inline constexpr std::int16_t Left = 1;
inline constexpr std::int16_t Right = 2;
inline constexpr std::int16_t Middle = 4;
} // namespace mouse
// Key codes of the keys that press a button.
namespace key {
inline constexpr std::int16_t Enter = 13;
inline constexpr std::int16_t Space = 32;
} // namespace key
namespace shift {
inline constexpr std::int16_t Shift = 1;
inline constexpr std::int16_t Ctrl = 2;
inline constexpr std::int16_t Alt = 4;
} // namespace shift

// The notifications a host delivers to the user control it holds. All arrive on the one user
// interface thread, one at a time; a notification may arrive inside another (a size change made
// by paint() delivers resize() before setWidth returns). Arguments are passed by reference: the
// host reads them back after the call. X and Y are in the control's scale mode (twips until it
// switches to pixels). A disabled control receives no mouse or keyboard notifications.
class UserControl {
public:
    // Lifecycle: a new instance placed in a container, or one restored from saved state.
    virtual void initProperties() {}
    virtual void readProperties(const PropertyBag& bag) { (void)bag; }
    // The container saves the instance.
    virtual void writeProperties(PropertyBag& bag) { (void)bag; }
    virtual void show() {}
    virtual void resize() {}
    virtual void paint() {}
    virtual void terminate() {}

    // Input. click() follows mouseUp() of a left press and release on the control; dblClick()
    // arrives in place of the second press of a double click, and no click() follows it.
    virtual void click() {}
    virtual void dblClick() {}
    virtual void gotFocus() {}
    virtual void lostFocus() {}
    virtual void keyDown(std::int16_t& keyCode, std::int16_t& shiftState) {
        (void)keyCode;
        (void)shiftState;
    }
    virtual void keyPress(std::int16_t& keyAscii) { (void)keyAscii; }
    virtual void keyUp(std::int16_t& keyCode, std::int16_t& shiftState) {
        (void)keyCode;
        (void)shiftState;
    }
    virtual void mouseDown(std::int16_t& button, std::int16_t& shiftState, float& x, float& y) {
        (void)button, (void)shiftState, (void)x, (void)y;
    }
    // Delivered while the pointer is over the control or the control holds the capture; the
    // move that takes the pointer out of the control is always delivered.
    virtual void mouseMove(std::int16_t& button, std::int16_t& shiftState, float& x, float& y) {
        (void)button, (void)shiftState, (void)x, (void)y;
    }
    virtual void mouseUp(std::int16_t& button, std::int16_t& shiftState, float& x, float& y) {
        (void)button, (void)shiftState, (void)x, (void)y;
    }

    // Whether the control takes the keyboard focus.
    virtual bool canGetFocus() const { return true; }

protected:
    ~UserControl() = default;
};

} // namespace host
