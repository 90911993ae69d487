#pragma once

#include "controls/shape_button/core/shape_button.h"
#include "host/qt/control_widget.h"

#include <QEvent>

#include <functional>
#include <memory>
#include <string>

namespace gallery {

// The looks a user can bring a button into.
enum class Look { Normal, Hover, Pressed, Focused, Disabled };

const char* lookName(Look look);

// What one cell shows.
struct CellDesign {
    std::int32_t shape = 0;
    std::int32_t style = 1;
    std::int32_t fill = 1;
    Look look = Look::Normal;
    std::u16string caption;
    // Further property writes, after shape, style, fill and caption.
    std::function<void(shape_button::ShapeButton&)> setup;
};

// One ShapeButton in its host widget, set up through its property writers as a container does
// and brought into its look through the widget's own input and focus events.
class GalleryCell {
public:
    // Places the button at (x, y) pixels in `parent`, `width` x `height` pixels.
    GalleryCell(QWidget& parent, const graphics::SystemPalette& palette, const CellDesign& design,
                int x, int y, int width, int height);
    ~GalleryCell();
    GalleryCell(const GalleryCell&) = delete;
    GalleryCell& operator=(const GalleryCell&) = delete;

    // Sends the events that produce the look; call once the window is shown.
    void applyLook();

    host_qt::ControlWidget& widget() { return *m_widget; }
    shape_button::ShapeButton& button() { return *m_button; }

private:
    void sendMouse(QEvent::Type type, Qt::MouseButton button);

    CellDesign m_design;
    host_qt::ControlWidget* m_widget; // owned by the parent widget
    std::unique_ptr<shape_button::ShapeButton> m_button;
};

} // namespace gallery
