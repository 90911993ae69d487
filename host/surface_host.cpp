/*
 * Holds the screen-independent part of hosting a user control. The surface keeps the pixel size,
 * font and device scale, and the width and height in twips are derived from it. Size and scale
 * changes notify the control only on a real change. The region, back style and mask combine into
 * the visible region, and the layers are painted over a copy of the surface.
 */
#include "host/surface_host.h"

#include "common/twips.h"
#include "graphics/units.h"
#include "graphics/window_shape.h"
#include "host/layer_painter.h"

#include <algorithm>

namespace host {

SurfaceHost::SurfaceHost(const graphics::SystemPalette& palette) : m_surface(0, 0, palette) {}

void SurfaceHost::initialise() {
    if (m_control != nullptr)
        m_control->initProperties();
}

void SurfaceHost::restore(const PropertyBag& bag) {
    if (m_control != nullptr)
        m_control->readProperties(bag);
}

PropertyBag SurfaceHost::save() {
    PropertyBag bag;
    if (m_control != nullptr)
        m_control->writeProperties(bag);
    return bag;
}

double SurfaceHost::width() const {
    return common::twipsFromPixels(m_surface.width());
}

double SurfaceHost::height() const {
    return common::twipsFromPixels(m_surface.height());
}

void SurfaceHost::setWidth(double twips) {
    // Twips are rounded to whole pixels first, so a width that maps to the current pixel count
    // causes no notification.
    resizeToPixels(common::wholePixelsFromTwips(twips), m_surface.height());
}

void SurfaceHost::setHeight(double twips) {
    resizeToPixels(m_surface.width(), common::wholePixelsFromTwips(twips));
}

void SurfaceHost::resizeToPixels(int widthPixels, int heightPixels) {
    widthPixels = std::max(0, widthPixels);
    heightPixels = std::max(0, heightPixels);
    // An unchanged size returns before sizeChanged and resize, so setting the same size again
    // delivers nothing to the control.
    if (widthPixels == m_surface.width() && heightPixels == m_surface.height())
        return;
    m_surface.resize(widthPixels, heightPixels);
    // The subclass hook runs before the control's resize(), so the host's own state is current
    // when the control reacts.
    sizeChanged();
    if (m_control != nullptr)
        m_control->resize();
}

void SurfaceHost::setDeviceScale(double scale) {
    if (scale == m_surface.deviceScale())
        return;
    m_surface.setDeviceScale(scale);
    if (m_control != nullptr)
        m_control->paint();
}

double SurfaceHost::scaleWidth() const {
    return graphics::convertUnits(m_surface.width(), graphics::ScaleUnit::Pixels, m_scaleMode);
}

double SurfaceHost::scaleHeight() const {
    return graphics::convertUnits(m_surface.height(), graphics::ScaleUnit::Pixels, m_scaleMode);
}

float SurfaceHost::toScale(double pixels) const {
    return static_cast<float>(
        graphics::convertUnits(pixels, graphics::ScaleUnit::Pixels, m_scaleMode));
}

// The redraw flag is ignored at this level, and the call always reports success.
bool SurfaceHost::setWindowRegion(std::optional<graphics::Region> region, bool) {
    m_region = std::move(region);
    return true;
}

ImageLayer& SurfaceHost::addImageLayer() {
    m_layers.push_back(std::make_unique<ImageLayer>());
    return *m_layers.back();
}

bool SurfaceHost::isShaped() const {
    // A mask picture shapes the window only while the back style is transparent; with an opaque
    // back style, only a window region does.
    return m_region || (m_backStyle == BackStyleTransparent && m_maskPicture);
}

graphics::Region SurfaceHost::visibleRegion() const {
    graphics::WindowShape shape;
    shape.hasRegion = m_region.has_value();
    if (m_region)
        shape.region = *m_region;
    shape.transparent = m_backStyle == BackStyleTransparent;
    shape.maskColor = m_maskColor;
    return graphics::visibleRegion(m_surface.width(), m_surface.height(), shape,
                                   m_maskPicture.get(), m_surface.palette(),
                                   m_surface.deviceGrid());
}

graphics::Surface SurfaceHost::composedImage() const {
    // Layers are drawn on a copy, so the control's own surface never contains them.
    graphics::Surface image = m_surface;
    paintLayers(image, m_layers);
    return image;
}

} // namespace host
