#pragma once

#include "fake_timer.h"
#include "graphics/surface.h"
#include "graphics/system_palette.h"
#include "graphics/window_shape.h"
#include "host/surface_host.h"
#include "host/user_control.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A host without a screen, for tests: records what the control asks of it, drives input and
// ticks timers on demand. Uses the classic palette unless told otherwise.
class FakeControlHost : public host::SurfaceHost {
public:
    explicit FakeControlHost(
        const graphics::SystemPalette& palette = graphics::SystemPalette::classic());
    ~FakeControlHost() override;
    FakeControlHost(const FakeControlHost&) = delete;
    FakeControlHost& operator=(const FakeControlHost&) = delete;

    // The control that receives notifications (not owned).
    void attach(host::UserControl& control) { setControl(&control); }

    // --- lifecycle, as a container drives it (initialise, restore, save: SurfaceHost) ---
    void show();
    void paint();
    void terminate();

    // --- input, as a user gives it (ignored while disabled) ---
    // Moves the pointer to (x, y) control pixels; delivers mouseMove if the pointer is over the
    // control's rectangle or the control holds the capture, or if it just left the rectangle.
    void moveMouse(int x, int y, std::int16_t button = 0, std::int16_t shiftState = 0);
    // Press and release at the current pointer position; release then click() for the left
    // button when the pointer is still over the control.
    void pressMouse(std::int16_t button = host::mouse::Left, std::int16_t shiftState = 0);
    void releaseMouse(std::int16_t button = host::mouse::Left, std::int16_t shiftState = 0);
    void clickMouse(std::int16_t button = host::mouse::Left);
    // Press, release, click, then the second press as dblClick() and its release.
    void doubleClickMouse();
    void pressKey(std::int16_t keyCode, std::int16_t shiftState = 0);
    void releaseKey(std::int16_t keyCode, std::int16_t shiftState = 0);
    void typeCharacter(std::int16_t keyAscii);
    void focusIn();
    void focusOut();
    // Sets the pointer position without delivering anything (what cursorPosition() reports).
    void setCursorPosition(graphics::Point point) { m_cursor = point; }
    // Another window of the program takes the capture.
    void captureByOtherWindow() { m_capture = OtherWindow; }

    // --- container settings ---
    void setUserMode(bool userMode) { m_userMode = userMode; }

    // --- what the control did ---
    const std::vector<std::string>& changeReports() const { return m_changes; }
    void clearChangeReports() { m_changes.clear(); }
    int refreshCount() const { return m_refreshes; }
    int handCursorCount() const { return m_handCursors; }
    using SurfaceHost::composedImage;
    using SurfaceHost::maskPicture;
    using SurfaceHost::visibleRegion;
    using SurfaceHost::windowRegion;

    // --- timers ---
    // Every timer created through createTimer, in creation order (owned by the control).
    const std::vector<FakeTimer*>& timers() const { return m_timers; }
    // One tick of every enabled timer; returns how many ticked.
    int tickTimers();

    // --- host::ControlHost (the rest: SurfaceHost) ---
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    host::WindowHandle hWnd() const override { return ThisWindow; }
    host::DeviceContextHandle hdc() const override { return ThisWindow + 1; }
    void propertyChanged(std::string_view name) override { m_changes.emplace_back(name); }
    bool ambientUserMode() const override { return m_userMode; }
    void refresh() override { ++m_refreshes; }
    graphics::Point cursorPosition() const override { return m_cursor; }
    void setCapture() override { m_capture = ThisWindow; }
    void releaseCapture() override { m_capture = 0; }
    host::WindowHandle captureWindow() const override { return m_capture; }
    void showHandCursor() override { ++m_handCursors; }
    std::unique_ptr<common::Timer> createTimer() override;

    // Called by a timer of this host when the control destroys it.
    void forgetTimer(FakeTimer* timer);

    static constexpr host::WindowHandle ThisWindow = 0x1000;
    static constexpr host::WindowHandle OtherWindow = 0x2000;

private:
    bool inside(graphics::Point p) const;

    bool m_enabled = true;
    bool m_userMode = true;
    graphics::Point m_cursor{-1, -1};
    bool m_wasInside = false;
    bool m_leftPressedInside = false;
    host::WindowHandle m_capture = 0;
    std::vector<std::string> m_changes;
    int m_refreshes = 0;
    int m_handCursors = 0;
    std::vector<FakeTimer*> m_timers;
};

} // namespace testsupport
