/*
 * Builds one gallery button: a host widget on the page with a ShapeButton attached to it. The
 * widget is initialised, placed in pixels converted to twips, then set up through the button's
 * property writers. applyLook later brings the button into hover, pressed or focused by sending
 * the widget Qt events, or into disabled by writing Enabled.
 */
#include "gallery_cell.h"

#include "common/twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

namespace gallery {

const char* lookName(Look look) {
    switch (look) {
    case Look::Normal:
        return "normal";
    case Look::Hover:
        return "hover";
    case Look::Pressed:
        return "pressed";
    case Look::Focused:
        return "focused";
    case Look::Disabled:
        return "disabled";
    }
    // Reached only for a value outside the enum.
    return "";
}

GalleryCell::GalleryCell(QWidget& parent, const graphics::SystemPalette& palette,
                         const CellDesign& design, int x, int y, int width, int height)
    : m_design(design), m_widget(new host_qt::ControlWidget(&parent, palette)),
      m_button(std::make_unique<shape_button::ShapeButton>(*m_widget)) {
    m_widget->attach(m_button.get());
    m_widget->setDisplayName(u"ShapeButton1");
    // A new instance takes its default size first; the container sizes it afterwards.
    m_widget->initialise();
    m_widget->setGeometryTwips(common::twipsFromPixels(x), common::twipsFromPixels(y),
                               common::twipsFromPixels(width), common::twipsFromPixels(height));
    // Many cells show the focus at once, so none takes the window's real keyboard focus.
    m_widget->setFocusPolicy(Qt::NoFocus);
    // Shape, style, fill and caption are written in this order, and the design's setup runs after
    // them, so setup can override any of them.
    m_button->setButtonShape(design.shape);
    m_button->setButtonStyle(design.style);
    m_button->setButtonStyleColors(design.fill);
    m_button->setCaption(design.caption);
    if (design.setup)
        design.setup(*m_button);
}

GalleryCell::~GalleryCell() {
    // Detaches the button before m_button destroys it after this body; the widget belongs to the
    // parent and lives on after the cell.
    m_widget->attach(nullptr);
}

void GalleryCell::sendMouse(QEvent::Type type, Qt::MouseButton button) {
    // The widget's width() and height() are the host's, in twips; the event wants pixels.
    const QPointF centre = QRectF(m_widget->rect()).center();
    // Only a press reports the button as held; a move reports none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, centre, m_widget->mapToGlobal(centre), button, held, Qt::NoModifier);
    QApplication::sendEvent(m_widget, &event);
}

void GalleryCell::applyLook() {
    switch (m_design.look) {
    case Look::Normal:
        break;
    case Look::Hover:
        sendMouse(QEvent::MouseMove, Qt::NoButton);
        break;
    case Look::Pressed:
        // The move comes first, so the press lands on a hovered button as a real click would.
        sendMouse(QEvent::MouseMove, Qt::NoButton);
        sendMouse(QEvent::MouseButtonPress, Qt::LeftButton);
        break;
    case Look::Focused: {
        // Sent straight to the widget, because its NoFocus policy keeps real keyboard focus away.
        QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(m_widget, &event);
        break;
    }
    case Look::Disabled:
        m_button->setEnabled(common::VbFalse);
        break;
    }
}

} // namespace gallery
