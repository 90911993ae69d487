#pragma once

#include "graphics/picture.h"

#include <functional>

namespace host {

// An image on a control: one picture at a position, in twips. With stretch the picture is
// scaled to the layer's width and height; without it the picture shows at its natural size.
// The host owns the layers it hands out (ControlHost::addImageLayer) and redraws the control
// whenever a layer changes.
class ImageLayer {
public:
    const graphics::PicturePtr& picture() const { return m_picture; }
    void setPicture(graphics::PicturePtr picture);
    double left() const { return m_left; }
    void setLeft(double twips);
    double top() const { return m_top; }
    void setTop(double twips);
    double width() const { return m_width; }
    void setWidth(double twips);
    double height() const { return m_height; }
    void setHeight(double twips);
    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    // The host's hook: called after every change.
    void setChangeListener(std::function<void()> listener) { m_changed = std::move(listener); }

private:
    void changed();

    graphics::PicturePtr m_picture;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
    bool m_stretch = false;
    bool m_visible = true;
    std::function<void()> m_changed;
};

} // namespace host
