#pragma once

#include "graphics/region.h"
#include "graphics/surface.h"
#include "graphics/system_palette.h"
#include "host/control_host.h"
#include "host/image_layer.h"
#include "host/property_bag.h"
#include "host/user_control.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

// What every host of one user control keeps alike, with or without a screen: the control's
// surface and its size in twips, the scale mode, font, pointer, ambient values, back style,
// mask and window region, the image layers, and the lifecycle calls of a container. A host
// adds how it shows the surface and delivers input; where it must act on a change it overrides
// the setter and calls this one first.
class SurfaceHost : public ControlHost {
public:
    explicit SurfaceHost(const graphics::SystemPalette& palette);

    // --- lifecycle, as a container drives it (nothing without a control) ---
    void initialise();                    // initProperties
    void restore(const PropertyBag& bag); // readProperties
    PropertyBag save();                   // writeProperties into a fresh bag

    // --- the screen ---
    // Device pixels per pixel of the screen the control is on. The surface follows it (its size
    // and every coordinate stay in pixels); a change has the control paint itself again.
    double deviceScale() const { return m_surface.deviceScale(); }
    void setDeviceScale(double scale);

    // --- container settings ---
    void setDisplayName(std::u16string name) { m_displayName = std::move(name); }
    void setAmbientFont(const graphics::Font& font) { m_ambientFont = font; }

    // --- ControlHost ---
    double width() const override;
    double height() const override;
    void setWidth(double twips) override;
    void setHeight(double twips) override;
    graphics::ScaleUnit scaleMode() const override { return m_scaleMode; }
    void setScaleMode(graphics::ScaleUnit unit) override { m_scaleMode = unit; }
    double scaleWidth() const override;
    double scaleHeight() const override;
    const graphics::Font& font() const override { return m_surface.font(); }
    void setFont(const graphics::Font& font) override { m_surface.setFont(font); }
    std::int16_t mousePointer() const override { return m_mousePointer; }
    void setMousePointer(std::int16_t pointer) override { m_mousePointer = pointer; }
    const graphics::PicturePtr& mouseIcon() const override { return m_mouseIcon; }
    void setMouseIcon(graphics::PicturePtr icon) override { m_mouseIcon = std::move(icon); }
    std::u16string ambientDisplayName() const override { return m_displayName; }
    graphics::Font ambientFont() const override { return m_ambientFont; }
    graphics::Surface& surface() override { return m_surface; }
    const graphics::Surface& surface() const { return m_surface; }
    bool autoRedraw() const override { return m_autoRedraw; }
    void setAutoRedraw(bool autoRedraw) override { m_autoRedraw = autoRedraw; }
    int backStyle() const override { return m_backStyle; }
    void setBackStyle(int backStyle) override { m_backStyle = backStyle; }
    common::Colour maskColor() const override { return m_maskColor; }
    void setMaskColor(common::Colour colour) override { m_maskColor = colour; }
    void setMaskPicture(graphics::PicturePtr picture) override {
        m_maskPicture = std::move(picture);
    }
    bool setWindowRegion(std::optional<graphics::Region> region, bool redraw) override;
    ImageLayer& addImageLayer() override;

protected:
    UserControl* control() const { return m_control; }
    void setControl(UserControl* control) { m_control = control; }
    int widthPixels() const { return m_surface.width(); }
    int heightPixels() const { return m_surface.height(); }
    // Resizes the surface at once (negative sizes count as 0) and, if the size changed, tells
    // the control after sizeChanged() has run.
    void resizeToPixels(int widthPixels, int heightPixels);
    virtual void sizeChanged() {}
    // A distance in pixels in the control's scale mode, as mouse notifications carry it.
    float toScale(double pixels) const;

    const std::optional<graphics::Region>& windowRegion() const { return m_region; }
    const graphics::PicturePtr& maskPicture() const { return m_maskPicture; }
    // Whether the window region or the transparency mask hides any part of the rectangle.
    bool isShaped() const;
    // What the window shows: region and transparency mask together.
    graphics::Region visibleRegion() const;
    // The surface with the visible image layers drawn over it, as the screen shows it (in device
    // pixels).
    graphics::Surface composedImage() const;

private:
    UserControl* m_control = nullptr;
    graphics::Surface m_surface;
    graphics::ScaleUnit m_scaleMode = graphics::ScaleUnit::Twips;
    std::int16_t m_mousePointer = 0;
    graphics::PicturePtr m_mouseIcon;
    std::u16string m_displayName;
    graphics::Font m_ambientFont;
    bool m_autoRedraw = false;
    int m_backStyle = BackStyleOpaque;
    common::Colour m_maskColor = 0;
    graphics::PicturePtr m_maskPicture;
    std::optional<graphics::Region> m_region;
    std::vector<std::unique_ptr<ImageLayer>> m_layers;
};

} // namespace host
