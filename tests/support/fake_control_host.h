#pragma once

#include "fake_timer.h"
#include "graphics/surface.h"
#include "graphics/system_palette.h"
#include "graphics/window_shape.h"
#include "host/control_host.h"
#include "host/property_bag.h"
#include "host/user_control.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A host without a screen, for tests: records what the control asks of it, drives input and
// ticks timers on demand. Uses the classic palette unless told otherwise.
class FakeControlHost : public host::ControlHost {
public:
    explicit FakeControlHost(
        const graphics::SystemPalette& palette = graphics::SystemPalette::classic());
    ~FakeControlHost() override;
    FakeControlHost(const FakeControlHost&) = delete;
    FakeControlHost& operator=(const FakeControlHost&) = delete;

    // The control that receives notifications (not owned).
    void attach(host::UserControl& control) { m_control = &control; }

    // --- lifecycle, as a container drives it ---
    void initialise();                          // initProperties
    void restore(const host::PropertyBag& bag); // readProperties
    host::PropertyBag save();                   // writeProperties into a fresh bag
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
    void setDisplayName(std::u16string name) { m_displayName = std::move(name); }
    void setAmbientFont(const graphics::Font& font) { m_ambientFont = font; }

    // --- what the control did ---
    const std::vector<std::string>& changeReports() const { return m_changes; }
    void clearChangeReports() { m_changes.clear(); }
    int refreshCount() const { return m_refreshes; }
    int handCursorCount() const { return m_handCursors; }
    const std::optional<graphics::Region>& windowRegion() const { return m_region; }
    const graphics::PicturePtr& maskPicture() const { return m_maskPicture; }
    // What the window shows: region and transparency mask together.
    graphics::Region visibleRegion() const;
    // The surface with the visible image layers drawn over it, as the screen would show it.
    graphics::Surface composedImage() const;

    // --- timers ---
    // Every timer created through createTimer, in creation order (owned by the control).
    const std::vector<FakeTimer*>& timers() const { return m_timers; }
    // One tick of every enabled timer; returns how many ticked.
    int tickTimers();

    // --- host::ControlHost ---
    double width() const override;
    double height() const override;
    void setWidth(double twips) override;
    void setHeight(double twips) override;
    graphics::ScaleUnit scaleMode() const override { return m_scaleMode; }
    void setScaleMode(graphics::ScaleUnit unit) override { m_scaleMode = unit; }
    double scaleWidth() const override;
    double scaleHeight() const override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    const graphics::Font& font() const override { return m_surface.font(); }
    void setFont(const graphics::Font& font) override { m_surface.setFont(font); }
    std::int16_t mousePointer() const override { return m_mousePointer; }
    void setMousePointer(std::int16_t pointer) override { m_mousePointer = pointer; }
    const graphics::PicturePtr& mouseIcon() const override { return m_mouseIcon; }
    void setMouseIcon(graphics::PicturePtr icon) override { m_mouseIcon = std::move(icon); }
    host::WindowHandle hWnd() const override { return ThisWindow; }
    host::DeviceContextHandle hdc() const override { return ThisWindow + 1; }
    void propertyChanged(std::string_view name) override { m_changes.emplace_back(name); }
    bool ambientUserMode() const override { return m_userMode; }
    std::u16string ambientDisplayName() const override { return m_displayName; }
    graphics::Font ambientFont() const override { return m_ambientFont; }
    graphics::Surface& surface() override { return m_surface; }
    bool autoRedraw() const override { return m_autoRedraw; }
    void setAutoRedraw(bool autoRedraw) override { m_autoRedraw = autoRedraw; }
    int backStyle() const override { return m_backStyle; }
    void setBackStyle(int backStyle) override { m_backStyle = backStyle; }
    common::Colour maskColor() const override { return m_maskColor; }
    void setMaskColor(common::Colour colour) override { m_maskColor = colour; }
    void setMaskPicture(graphics::PicturePtr picture) override {
        m_maskPicture = std::move(picture);
    }
    bool setWindowRegion(std::optional<graphics::Region> region, bool redraw) override;
    void refresh() override { ++m_refreshes; }
    graphics::Point cursorPosition() const override { return m_cursor; }
    void setCapture() override { m_capture = ThisWindow; }
    void releaseCapture() override { m_capture = 0; }
    host::WindowHandle captureWindow() const override { return m_capture; }
    void showHandCursor() override { ++m_handCursors; }
    std::unique_ptr<common::Timer> createTimer() override;
    host::ImageLayer& addImageLayer() override;

    // Called by a timer of this host when the control destroys it.
    void forgetTimer(FakeTimer* timer);

    static constexpr host::WindowHandle ThisWindow = 0x1000;
    static constexpr host::WindowHandle OtherWindow = 0x2000;

private:
    bool inside(graphics::Point p) const;
    float toScale(int pixels) const;
    void resizeTo(int widthPixels, int heightPixels);

    host::UserControl* m_control = nullptr;
    graphics::Surface m_surface;
    int m_widthPixels = 0;
    int m_heightPixels = 0;
    graphics::ScaleUnit m_scaleMode = graphics::ScaleUnit::Twips;
    bool m_enabled = true;
    std::int16_t m_mousePointer = 0;
    graphics::PicturePtr m_mouseIcon;
    bool m_userMode = true;
    std::u16string m_displayName = u"Control1";
    graphics::Font m_ambientFont;
    bool m_autoRedraw = false;
    int m_backStyle = host::BackStyleOpaque;
    common::Colour m_maskColor = 0;
    graphics::PicturePtr m_maskPicture;
    std::optional<graphics::Region> m_region;
    graphics::Point m_cursor{-1, -1};
    bool m_wasInside = false;
    bool m_leftPressedInside = false;
    host::WindowHandle m_capture = 0;
    std::vector<std::string> m_changes;
    int m_refreshes = 0;
    int m_handCursors = 0;
    std::vector<FakeTimer*> m_timers;
    std::vector<std::unique_ptr<host::ImageLayer>> m_layers;
};

} // namespace testsupport
