#pragma once

#include "graphics/picture.h"
#include "graphics/surface.h"
#include "graphics/system_palette.h"

#include <optional>

namespace host {

// A hidden off-screen picture box: an outer size in twips, a sunken 3-D frame of borderPixels
// on every side (2 by default), and inside it a drawing surface that keeps what is drawn on it
// (back colour white). Never shown; its content is taken as a picture.
class PictureBuffer {
public:
    explicit PictureBuffer(
        const graphics::SystemPalette& palette = graphics::SystemPalette::classic());

    double outerWidth() const { return m_outerWidth; }
    double outerHeight() const { return m_outerHeight; }
    // Sizes in twips; the drawing surface is the outer size in whole pixels less the frame.
    void setOuterWidth(double twips);
    void setOuterHeight(double twips);
    int borderPixels() const { return m_borderPixels; }
    void setBorderPixels(int pixels);

    // The drawing surface's size in twips (ScaleWidth, ScaleHeight).
    double scaleWidth() const;
    double scaleHeight() const;

    graphics::Surface& surface() { return m_surface; }
    const graphics::Surface& surface() const { return m_surface; }

    // Cls: fills the drawing surface with its back colour.
    void clear() { m_surface.clear(); }
    // PaintPicture with position and size in twips; a missing width or height is the picture's
    // natural one. Whatever falls outside the drawing surface is clipped; no blending.
    void paintPicture(const graphics::Picture& picture, double xTwips, double yTwips,
                      std::optional<double> widthTwips = std::nullopt,
                      std::optional<double> heightTwips = std::nullopt);

    // The drawing surface's content as a new picture (the persistent image).
    graphics::PicturePtr image() const;

private:
    void resizeSurface();

    double m_outerWidth = 0;
    double m_outerHeight = 0;
    int m_borderPixels = 2;
    graphics::Surface m_surface;
};

} // namespace host
