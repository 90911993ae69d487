/*
 * Turns a control definition into a Qt widget. createStandardControl picks a builder by the type
 * name. Each builder creates its widget under the parent and passes it through applyCommon, which
 * sets the name, place, font, enabled state, tooltip, pointer and colours from the definition's
 * property bag.
 */
#include "main_window/standard_controls.h"

#include "graphics/qt_image.h"
#include "main_window/qt_conversions.h"

#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <stdexcept>

namespace main_window {
namespace {

// Saved values of the standard controls, with the platform's defaults.
constexpr common::Colour DefaultBackColour = common::syscolour::ButtonFace;
constexpr common::Colour DefaultForeColour = 0x80000012u; // button text
constexpr std::int32_t AlignLeft = 0;
constexpr std::int32_t AlignRight = 1;
constexpr std::int32_t BorderSingle = 1;
constexpr std::int32_t BackTransparent = 0;
constexpr std::int16_t PointerCustom = 99;
constexpr std::int32_t DropDownList = 2;
// Our pointer pictures point with the tip of a finger at the top left.
constexpr QPoint CustomCursorHotSpot(9, 1);

// A missing string property reads as empty text.
QString text(const host::PropertyBag& bag, std::string_view key) {
    return QString::fromStdU16String(bag.readString(key, u""));
}

void applyCommon(QWidget& widget, const host::ControlDefinition& definition,
                 const graphics::SystemPalette& palette, bool opaque) {
    const host::PropertyBag& bag = definition.properties;
    widget.setObjectName(QString::fromStdString(definition.name));
    // Place and size come from the definition's own fields, not from its property bag.
    widget.setGeometry(
        pixelRect(definition.left, definition.top, definition.width, definition.height));
    widget.setFont(qtFont(bag.readFont("Font", graphics::Font{})));
    // Enabled is compared with the VB true value; any other stored value disables the widget.
    widget.setEnabled(bag.readBool("Enabled", common::VbTrue) == common::VbTrue);
    widget.setToolTip(text(bag, "ToolTipText"));
    // A custom pointer uses the MouseIcon picture with its hot spot at (9, 1), and falls back to
    // the pointing hand without a picture; any other pointer value leaves the cursor as it is.
    if (bag.readInteger("MousePointer", 0) == PointerCustom) {
        const graphics::PicturePtr icon = bag.readPicture("MouseIcon", {});
        if (icon)
            widget.setCursor(QCursor(QPixmap::fromImage(graphics::qtImage(*icon)),
                                     CustomCursorHotSpot.x(), CustomCursorHotSpot.y()));
        else
            widget.setCursor(Qt::PointingHandCursor);
    }

    // Starts from the widget's own palette so roles other than WindowText and Window keep their
    // values.
    QPalette colours = widget.palette();
    colours.setColor(QPalette::WindowText,
                     qtColour(bag.readColour("ForeColor", DefaultForeColour), palette));
    colours.setColor(QPalette::Window,
                     qtColour(bag.readColour("BackColor", DefaultBackColour), palette));
    widget.setPalette(colours);
    // Decides whether Qt paints the Window colour behind the widget; images, text boxes and combo
    // boxes pass false, frames true.
    widget.setAutoFillBackground(opaque);
}

Qt::Alignment labelAlignment(std::int32_t alignment) {
    if (alignment == AlignLeft)
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (alignment == AlignRight)
        return Qt::AlignRight | Qt::AlignVCenter;
    // Any alignment other than left or right, centre included, centres the text.
    return Qt::AlignHCenter | Qt::AlignVCenter;
}

QWidget* createLabel(const host::ControlDefinition& definition, QWidget* parent,
                     const graphics::SystemPalette& palette) {
    const host::PropertyBag& bag = definition.properties;
    auto* label = new QLabel(text(bag, "Caption"), parent);
    // BackStyle defaults to 1, so a label is opaque unless it stores the transparent value.
    applyCommon(*label, definition, palette, bag.readLong("BackStyle", 1) != BackTransparent);
    label->setAlignment(labelAlignment(bag.readLong("Alignment", AlignLeft)));
    if (bag.readLong("BorderStyle", 0) == BorderSingle)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

// A frame's caption sits on its top border line, interrupting it, over the frame's own colour.
QWidget* createFrame(const host::ControlDefinition& definition, QWidget* parent,
                     const graphics::SystemPalette& palette) {
    auto* frame = new QGroupBox(text(definition.properties, "Caption"), parent);
    applyCommon(*frame, definition, palette, true);
    // The style sheet takes over the background, so the colour applyCommon set is read back and
    // written into the sheet for both box and title.
    const QString back = frame->palette().color(QPalette::Window).name();
    // A top margin of half the font height lowers the border so the title, placed in that margin,
    // sits across the line.
    const int captionMiddle = QFontMetrics(frame->font()).height() / 2;
    frame->setStyleSheet(
        QStringLiteral("QGroupBox { background-color: %1; border: 1px solid %2; margin-top: %3px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 1px;"
                       " background-color: %1; }")
            .arg(back, qtColour(common::syscolour::ButtonShadow, palette).name())
            .arg(captionMiddle));
    return frame;
}

QWidget* createImage(const host::ControlDefinition& definition, QWidget* parent,
                     const graphics::SystemPalette& palette) {
    auto* image = new QLabel(parent);
    applyCommon(*image, definition, palette, false);
    if (const graphics::PicturePtr picture = definition.properties.readPicture("Picture", {}))
        image->setPixmap(QPixmap::fromImage(graphics::qtImage(*picture)));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return image;
}

} // namespace

QWidget* createStandardControl(const host::ControlDefinition& definition, QWidget* parent,
                               const graphics::SystemPalette& palette) {
    const std::string& type = definition.type;
    if (type == "Label")
        return createLabel(definition, parent, palette);
    if (type == "Image")
        return createImage(definition, parent, palette);
    if (type == "Frame")
        return createFrame(definition, parent, palette);
    if (type == "TextBox") {
        auto* box = new QLineEdit(parent);
        applyCommon(*box, definition, palette, false);
        box->setText(text(definition.properties, "Text"));
        return box;
    }
    if (type == "ComboBox") {
        auto* list = new QComboBox(parent);
        applyCommon(*list, definition, palette, false);
        // Only the DropDownList style gives a fixed list; any other value, the default 0 included,
        // lets the user type.
        list->setEditable(definition.properties.readLong("Style", 0) != DropDownList);
        return list;
    }
    // An unknown type throws rather than returning null, naming both the type and the control.
    throw std::runtime_error("unknown control type " + type + " of " + definition.name);
}

} // namespace main_window
