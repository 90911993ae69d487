#include "host/qt/control_widget.h"

#include "common/twips.h"
#include "graphics/qt_image.h"
#include "host/qt/qt_timer.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <algorithm>

namespace host_qt {
namespace {

std::int16_t buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return host::mouse::Left;
    case Qt::RightButton:
        return host::mouse::Right;
    case Qt::MiddleButton:
        return host::mouse::Middle;
    default:
        return 0;
    }
}

std::int16_t buttonsCode(Qt::MouseButtons buttons) {
    std::int16_t code = 0;
    if (buttons & Qt::LeftButton)
        code |= host::mouse::Left;
    if (buttons & Qt::RightButton)
        code |= host::mouse::Right;
    if (buttons & Qt::MiddleButton)
        code |= host::mouse::Middle;
    return code;
}

std::int16_t shiftCode(Qt::KeyboardModifiers modifiers) {
    std::int16_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= host::shift::Shift;
    if (modifiers & Qt::ControlModifier)
        code |= host::shift::Ctrl;
    if (modifiers & Qt::AltModifier)
        code |= host::shift::Alt;
    return code;
}

// The platform's key codes: letters and digits are their upper-case character codes.
std::int16_t keyCode(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::int16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
    struct Pair {
        int qt;
        std::int16_t code;
    };
    static const Pair table[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
        {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},      {Qt::Key_Home, 36},    {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},    {Qt::Key_Down, 40},    {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
    };
    for (const auto& p : table)
        if (p.qt == key)
            return p.code;
    return 0;
}

QRegion toQRegion(const graphics::Region& region) {
    QRegion result;
    const graphics::Rect box = region.bounds();
    for (int y = box.top; y < box.bottom; ++y) {
        int x = box.left;
        while (x < box.right) {
            if (!region.contains(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < box.right && region.contains(x, y))
                ++x;
            result += QRect(start, y, x - start, 1);
        }
    }
    return result;
}

QCursor cursorOf(std::int16_t pointer, const graphics::PicturePtr& icon) {
    switch (pointer) {
    case host::pointer::Cross:
        return Qt::CrossCursor;
    case host::pointer::IBeam:
        return Qt::IBeamCursor;
    case host::pointer::Hourglass:
        return Qt::WaitCursor;
    case host::pointer::NoDrop:
        return Qt::ForbiddenCursor;
    case host::pointer::SizeAll:
        return Qt::SizeAllCursor;
    case host::pointer::Custom:
        if (icon && !icon->isEmpty()) {
            return QCursor(QPixmap::fromImage(graphics::qtImage(*icon)));
        }
        return Qt::ArrowCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

ControlWidget::ControlWidget(QWidget* parent, const graphics::SystemPalette& palette)
    : QWidget(parent), SurfaceHost(palette) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setDeviceScale(devicePixelRatioF());
}

ControlWidget::~ControlWidget() {
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void ControlWidget::attach(host::UserControl* control) {
    setControl(control);
    setFocusPolicy(control != nullptr && control->canGetFocus() ? Qt::StrongFocus : Qt::NoFocus);
}

void ControlWidget::setGeometryTwips(double left, double top, double width, double height) {
    move(common::wholePixelsFromTwips(left), common::wholePixelsFromTwips(top));
    resizeToPixels(common::wholePixelsFromTwips(width), common::wholePixelsFromTwips(height));
}

// The size changes at once and the control hears of it before the setter returns, even while
// the widget is hidden (Qt would defer its own resize event until the widget is shown).
void ControlWidget::sizeChanged() {
    QWidget::resize(widthPixels(), heightPixels());
    applyMask();
}

// A control that is disabled loses the mouse capture, as on the desktop the design comes from;
// otherwise a button disabled under the pointer would keep every click from its neighbours.
// A disabled control hears no moves, so on being enabled again it is told where the pointer is
// now: a hover look from before never outlives the pointer.
void ControlWidget::setEnabled(bool enabled) {
    if (!enabled && QWidget::mouseGrabber() == this)
        releaseCapture();
    const bool wasEnabled = isEnabled();
    QWidget::setEnabled(enabled);
    if (enabled && !wasEnabled && isEnabled() && isVisible())
        deliverMouse(&host::UserControl::mouseMove, buttonsCode(QGuiApplication::mouseButtons()),
                     shiftCode(QGuiApplication::keyboardModifiers()),
                     mapFromGlobal(QPointF(QCursor::pos())));
}

void ControlWidget::setMousePointer(std::int16_t pointer) {
    SurfaceHost::setMousePointer(pointer);
    applyCursor();
}

void ControlWidget::setMouseIcon(graphics::PicturePtr icon) {
    SurfaceHost::setMouseIcon(std::move(icon));
    applyCursor();
}

void ControlWidget::applyCursor() {
    setCursor(cursorOf(mousePointer(), mouseIcon()));
}

host::WindowHandle ControlWidget::hWnd() const {
    return reinterpret_cast<host::WindowHandle>(this);
}

host::DeviceContextHandle ControlWidget::hdc() const {
    return reinterpret_cast<host::DeviceContextHandle>(&surface());
}

void ControlWidget::propertyChanged(std::string_view name) {
    if (m_changed)
        m_changed(name);
}

// A control sets these on every paint, mostly to what they already were; the mask is only
// worked out again when it can come out different.
void ControlWidget::setBackStyle(int backStyle) {
    if (backStyle == this->backStyle())
        return;
    SurfaceHost::setBackStyle(backStyle);
    applyMask();
}

void ControlWidget::setMaskColor(common::Colour colour) {
    if (colour == maskColor())
        return;
    SurfaceHost::setMaskColor(colour);
    if (backStyle() == host::BackStyleTransparent)
        applyMask();
}

void ControlWidget::setMaskPicture(graphics::PicturePtr picture) {
    SurfaceHost::setMaskPicture(std::move(picture));
    if (backStyle() == host::BackStyleTransparent)
        applyMask();
}

bool ControlWidget::setWindowRegion(std::optional<graphics::Region> region, bool redraw) {
    SurfaceHost::setWindowRegion(std::move(region), redraw);
    applyMask();
    if (redraw)
        update();
    return true;
}

// The widget's mask is the window region together with the transparency key; a widget that
// shows its whole rectangle has no mask.
void ControlWidget::applyMask() {
    if (!isShaped()) {
        m_appliedMask.reset();
        clearMask();
        return;
    }
    m_appliedMask = SurfaceHost::visibleRegion();
    const QRegion mask = toQRegion(*m_appliedMask);
    // An empty mask would show the whole widget; a single hidden pixel outside shows nothing.
    setMask(mask.isEmpty() ? QRegion(-1, -1, 1, 1) : mask);
}

void ControlWidget::refresh() {
    update();
}

graphics::Point ControlWidget::cursorPosition() const {
    if (m_pointer)
        return *m_pointer;
    const QPoint p = mapFromGlobal(QCursor::pos());
    return {p.x(), p.y()};
}

void ControlWidget::setCapture() {
    if (QWidget::mouseGrabber() != this)
        grabMouse();
}

// Once a capture ends, the platform tells the control now under the pointer with a move of its
// own; otherwise a pointer that went in one move from a capturing control straight into its
// neighbour would not be seen there until it moved again.
void ControlWidget::releaseCapture() {
    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber == nullptr)
        return;
    grabber->releaseMouse();
    const QPoint global =
        m_pointer ? mapToGlobal(QPoint(m_pointer->x, m_pointer->y)) : QCursor::pos();
    auto* under = dynamic_cast<ControlWidget*>(QApplication::widgetAt(global));
    if (under == nullptr || under == grabber)
        return;
    QMetaObject::invokeMethod(
        under,
        [under, global] {
            if (under->control() != nullptr && under->isEnabled())
                under->deliverMouse(&host::UserControl::mouseMove,
                                    buttonsCode(QGuiApplication::mouseButtons()),
                                    shiftCode(QGuiApplication::keyboardModifiers()),
                                    under->mapFromGlobal(QPointF(global)));
        },
        Qt::QueuedConnection);
}

host::WindowHandle ControlWidget::captureWindow() const {
    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber == nullptr)
        return 0;
    if (auto* control = dynamic_cast<ControlWidget*>(grabber))
        return control->hWnd();
    return reinterpret_cast<host::WindowHandle>(grabber);
}

void ControlWidget::showHandCursor() {
    setCursor(Qt::PointingHandCursor);
}

std::unique_ptr<common::Timer> ControlWidget::createTimer() {
    return std::make_unique<QtTimer>();
}

host::ImageLayer& ControlWidget::addImageLayer() {
    host::ImageLayer& layer = SurfaceHost::addImageLayer();
    layer.setChangeListener([this] { update(); });
    return layer;
}

void ControlWidget::paintEvent(QPaintEvent*) {
    // The surface draws at the device pixels of the screen the widget is on now; Qt then shows
    // the image one to one instead of scaling it up.
    if (!m_inPaint) {
        m_inPaint = true;
        setDeviceScale(devicePixelRatioF());
        m_inPaint = false;
    }
    // Without a persistent image the control draws on every paint, as the platform asks it to.
    if (!autoRedraw() && control() != nullptr && !m_inPaint) {
        m_inPaint = true;
        control()->paint();
        m_inPaint = false;
    }
    QImage image = graphics::qtImage(composedImage());
    image.setDevicePixelRatio(deviceScale());
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image);
}

void ControlWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizeToPixels(QWidget::width(), QWidget::height());
}

void ControlWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (control() != nullptr)
        control()->show();
}

void ControlWidget::deliverMouse(void (host::UserControl::*notify)(std::int16_t&, std::int16_t&,
                                                                   float&, float&),
                                 std::int16_t button, std::int16_t shiftState, QPointF position) {
    if (control() == nullptr)
        return;
    // While the notification runs, the pointer is where the event says it is.
    m_pointer = graphics::Point{static_cast<int>(std::floor(position.x())),
                                static_cast<int>(std::floor(position.y()))};
    float x = toScale(position.x());
    float y = toScale(position.y());
    (control()->*notify)(button, shiftState, x, y);
    m_pointer.reset();
}

void ControlWidget::mousePressEvent(QMouseEvent* event) {
    m_pressedInside = event->button() == Qt::LeftButton;
    deliverMouse(&host::UserControl::mouseDown, buttonCode(event->button()),
                 shiftCode(event->modifiers()), event->position());
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool left = event->button() == Qt::LeftButton;
    const QPoint p = event->position().toPoint();
    const bool over =
        rect().contains(p) && (!m_appliedMask || m_appliedMask->contains(p.x(), p.y()));
    const bool clicked = left && m_pressedInside && over && !m_suppressClick;
    if (left) {
        m_pressedInside = false;
        m_suppressClick = false;
    }
    deliverMouse(&host::UserControl::mouseUp, buttonCode(event->button()),
                 shiftCode(event->modifiers()), event->position());
    if (clicked && control() != nullptr && isEnabled())
        control()->click();
}

// The second press of a double click arrives as the double click itself; its release is an
// ordinary mouse up without a click.
void ControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    m_pressedInside = true;
    m_suppressClick = true;
    if (control() != nullptr)
        control()->dblClick();
}

void ControlWidget::mouseMoveEvent(QMouseEvent* event) {
    // Without the capture the window's own pointer shape comes back on every move.
    if (QWidget::mouseGrabber() != this)
        applyCursor();
    deliverMouse(&host::UserControl::mouseMove, buttonsCode(event->buttons()),
                 shiftCode(event->modifiers()), event->position());
}

// The pointer left the widget without a move outside reaching it (no capture): report it as a
// move to where it is now, outside.
void ControlWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (control() == nullptr || !isEnabled())
        return;
    QPointF outside = mapFromGlobal(QCursor::pos());
    if (rect().contains(outside.toPoint()))
        outside = QPointF(-1, -1);
    deliverMouse(&host::UserControl::mouseMove, 0, 0, outside);
}

void ControlWidget::keyPressEvent(QKeyEvent* event) {
    if (control() == nullptr)
        return;
    std::int16_t code = keyCode(event->key());
    std::int16_t shiftState = shiftCode(event->modifiers());
    control()->keyDown(code, shiftState);
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() < 0x100) {
        std::int16_t ascii = static_cast<std::int16_t>(text.at(0).unicode());
        control()->keyPress(ascii);
    }
}

void ControlWidget::keyReleaseEvent(QKeyEvent* event) {
    if (control() == nullptr || event->isAutoRepeat())
        return;
    std::int16_t code = keyCode(event->key());
    std::int16_t shiftState = shiftCode(event->modifiers());
    control()->keyUp(code, shiftState);
}

void ControlWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (control() != nullptr)
        control()->gotFocus();
}

void ControlWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (control() != nullptr)
        control()->lostFocus();
}

} // namespace host_qt
