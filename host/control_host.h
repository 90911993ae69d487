#pragma once

// How a control uses the host
// ---------------------------
// A user control (ShapeButton, VistaProgress) is written against two interfaces:
//   - it implements host::UserControl: the notifications the host delivers (initProperties,
//     readProperties, writeProperties, show, resize, paint, mouse, key, focus, click);
//   - it calls host::ControlHost (below): its size in twips, the drawing surface, saved-state
//     change reports, ambient values, cursor and capture, window region, timers, image layers.
// Typical wiring, the same with the Qt adapter (host_qt::ControlWidget) and the fake host
// of the tests (testsupport::FakeControlHost):
//     testsupport::FakeControlHost host;           // or a ControlWidget placed in a window
//     ShapeButton button(host);             // the control keeps the ControlHost&
//     host.attach(button);                  // notifications now go to the button
//     host.initialise();                    // or host.restore(bag) with saved state
// A property writer stores its member, calls propertyChanged("Name") and repaints. Painting
// draws into surface() (pixels, 0x00BBGGRR, system colours resolved through the host's
// palette), sets the window region and the transparency mask, and ends with refresh().

#include "common/colour.h"
#include "common/timer.h"
#include "graphics/font.h"
#include "graphics/geometry.h"
#include "graphics/picture.h"
#include "graphics/region.h"
#include "graphics/surface.h"
#include "graphics/units.h"
#include "host/image_layer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Stand-in for the platform's window and device-context handles: an opaque number that names
// the control's window; 0 is none.
using WindowHandle = std::uintptr_t;
using DeviceContextHandle = std::uintptr_t;

// BackStyle values of the surface.
inline constexpr int BackStyleTransparent = 0;
inline constexpr int BackStyleOpaque = 1;

// MousePointer values the hosts know; 0 is the default arrow of the container.
namespace pointer {
inline constexpr std::int16_t Default = 0;
inline constexpr std::int16_t Arrow = 1;
inline constexpr std::int16_t Cross = 2;
inline constexpr std::int16_t IBeam = 3;
inline constexpr std::int16_t Hourglass = 11;
inline constexpr std::int16_t NoDrop = 12;
inline constexpr std::int16_t SizeAll = 15;
inline constexpr std::int16_t Custom = 99; // MouseIcon
} // namespace pointer

// The system cursor number of the standard hand cursor.
inline constexpr int HandCursorId = 32649;

// What a user control calls on its host. Everything runs on the user-interface thread.
class ControlHost {
public:
    virtual ~ControlHost() = default;

    // --- size ---
    // Width and Height in twips. The control's window has whole pixels, so a size is kept as
    // round(twips / 15) pixels (halves to even) and read back as that many times 15. Changing
    // the size delivers UserControl::resize() before the call returns (also from inside
    // paint()); an unchanged size delivers nothing.
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void setWidth(double twips) = 0;
    virtual void setHeight(double twips) = 0;
    // ScaleMode: the unit of ScaleWidth/ScaleHeight and of the X, Y of mouse notifications.
    virtual graphics::ScaleUnit scaleMode() const = 0;
    virtual void setScaleMode(graphics::ScaleUnit unit) = 0;
    // The drawing surface's size in the scale mode's unit.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    // --- the surface's own properties ---
    virtual bool enabled() const = 0;
    // A disabled control gets no mouse or keyboard input; it is repainted by its own writer.
    virtual void setEnabled(bool enabled) = 0;
    virtual const graphics::Font& font() const = 0;
    // Also becomes the drawing surface's font.
    virtual void setFont(const graphics::Font& font) = 0;
    virtual std::int16_t mousePointer() const = 0;
    virtual void setMousePointer(std::int16_t pointer) = 0;
    virtual const graphics::PicturePtr& mouseIcon() const = 0;
    virtual void setMouseIcon(graphics::PicturePtr icon) = 0;
    virtual WindowHandle hWnd() const = 0;
    virtual DeviceContextHandle hdc() const = 0;

    // --- container ---
    // Tells the container that the saved state of property `name` is out of date.
    virtual void propertyChanged(std::string_view name) = 0;
    // Ambient values: true while the container runs (false while it is designed), the name the
    // container shows for this instance, the container's font.
    virtual bool ambientUserMode() const = 0;
    virtual std::u16string ambientDisplayName() const = 0;
    virtual graphics::Font ambientFont() const = 0;

    // --- drawing ---
    // The persistent back image in pixels; its BackColor, ForeColor (pen) and font are the
    // surface's. Its size follows the control's size.
    virtual graphics::Surface& surface() = 0;
    virtual bool autoRedraw() const = 0;
    virtual void setAutoRedraw(bool autoRedraw) = 0;
    virtual int backStyle() const = 0;
    virtual void setBackStyle(int backStyle) = 0;
    virtual common::Colour maskColor() const = 0;
    virtual void setMaskColor(common::Colour colour) = 0;
    // The mask picture: while BackStyle is 0, its pixels of MaskColor are transparent. A
    // control sets it from its back image: setMaskPicture(make_shared<Picture>(surface().image())).
    virtual void setMaskPicture(graphics::PicturePtr picture) = 0;
    // SetWindowRgn: the window shows and takes the mouse only inside `region`; nullopt removes
    // the region. The window owns the region from then on. Returns false if refused.
    virtual bool setWindowRegion(std::optional<graphics::Region> region, bool redraw) = 0;
    // Shows the surface on screen now.
    virtual void refresh() = 0;

    // --- pointer ---
    // GetCursorPos + ScreenToClient: the pointer position in pixels relative to the control's
    // top-left corner (may lie outside the control).
    virtual graphics::Point cursorPosition() const = 0;
    // SetCapture: mouse notifications go to this control wherever the pointer is.
    virtual void setCapture() = 0;
    // ReleaseCapture: ends the capture held by any window of this thread.
    virtual void releaseCapture() = 0;
    // GetCapture: the window holding the capture, or 0.
    virtual WindowHandle captureWindow() const = 0;
    // LoadCursor(32649) + SetCursor: the hand cursor becomes the pointer shape now, until the
    // host's own pointer handling (MousePointer, MouseIcon) next applies.
    virtual void showHandCursor() = 0;

    // --- parts ---
    // A periodic timer bound to this control's lifetime (interval 0, disabled, no listener).
    virtual std::unique_ptr<common::Timer> createTimer() = 0;
    // A new image layer owned by the host, drawn over the surface. Layers are drawn in the
    // order they were added: a later layer lies on top of an earlier one.
    virtual ImageLayer& addImageLayer() = 0;
};

} // namespace host
