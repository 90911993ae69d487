#pragma once

#include "graphics/system_palette.h"
#include "host/surface_host.h"
#include "host/user_control.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace host_qt {

// A Qt widget that hosts one user control: it shows the control's surface and image layers,
// applies the window region and the transparency mask as the widget's mask, and forwards mouse,
// keyboard, focus, resize, show and paint to the control. The pointer leaving the control is
// always delivered as a mouse move outside it, captured or not.
class ControlWidget : public QWidget, public host::SurfaceHost {
public:
    // `palette` must outlive the widget (the program passes the desktop's palette).
    explicit ControlWidget(QWidget* parent = nullptr, const graphics::SystemPalette& palette =
                                                          graphics::SystemPalette::classic());
    ~ControlWidget() override;

    // The control that receives notifications (not owned; must outlive the widget or be
    // detached with attach(nullptr)).
    void attach(host::UserControl* control);
    // The control's place in its parent, in twips.
    void setGeometryTwips(double left, double top, double width, double height);

    // --- host::ControlHost (the rest, with the lifecycle calls: SurfaceHost) ---
    // Size and font are the control's (twips, its own font type), not the widget's.
    using SurfaceHost::font;
    using SurfaceHost::height;
    using SurfaceHost::setFont;
    using SurfaceHost::width;
    bool enabled() const override { return isEnabled(); }
    void setEnabled(bool enabled) override;
    void setMousePointer(std::int16_t pointer) override;
    void setMouseIcon(graphics::PicturePtr icon) override;
    host::WindowHandle hWnd() const override;
    host::DeviceContextHandle hdc() const override;
    void propertyChanged(std::string_view name) override;
    // A control in a window of the program is always at run time.
    bool ambientUserMode() const override { return true; }
    void setBackStyle(int backStyle) override;
    void setMaskColor(common::Colour colour) override;
    void setMaskPicture(graphics::PicturePtr picture) override;
    bool setWindowRegion(std::optional<graphics::Region> region, bool redraw) override;
    void refresh() override;
    graphics::Point cursorPosition() const override;
    void setCapture() override;
    void releaseCapture() override;
    host::WindowHandle captureWindow() const override;
    void showHandCursor() override;
    std::unique_ptr<common::Timer> createTimer() override;
    host::ImageLayer& addImageLayer() override;

    // Reports of property changes reach the window through this hook (saved state is stale).
    void setChangeListener(std::function<void(std::string_view)> listener) {
        m_changed = std::move(listener);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void sizeChanged() override;
    void applyMask();
    void applyCursor();
    void deliverMouse(void (host::UserControl::*notify)(std::int16_t&, std::int16_t&, float&,
                                                        float&),
                      std::int16_t button, std::int16_t shiftState, QPointF position);

    // The mask last applied, for telling what is over the control (none: its whole rectangle).
    std::optional<graphics::Region> m_appliedMask;
    bool m_pressedInside = false;
    bool m_suppressClick = false;
    bool m_inPaint = false;
    // The pointer as the mouse event being delivered reports it.
    std::optional<graphics::Point> m_pointer;
    std::function<void(std::string_view)> m_changed;
};

} // namespace host_qt
