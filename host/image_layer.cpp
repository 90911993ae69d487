/*
 * Each layer setter stores its new value and then calls the host's listener once, even when the
 * value is unchanged.
 */
#include "host/image_layer.h"

namespace host {

void ImageLayer::setPicture(graphics::PicturePtr picture) {
    m_picture = std::move(picture);
    changed();
}

void ImageLayer::setLeft(double twips) {
    m_left = twips;
    changed();
}

void ImageLayer::setTop(double twips) {
    m_top = twips;
    changed();
}

void ImageLayer::setWidth(double twips) {
    m_width = twips;
    changed();
}

void ImageLayer::setHeight(double twips) {
    m_height = twips;
    changed();
}

void ImageLayer::setStretch(bool stretch) {
    m_stretch = stretch;
    changed();
}

void ImageLayer::setVisible(bool visible) {
    m_visible = visible;
    changed();
}

// With no listener set, a change is stored without any notification.
void ImageLayer::changed() {
    if (m_changed)
        m_changed();
}

} // namespace host
