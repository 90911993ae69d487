#pragma once

#include "graphics/picture.h"
#include "host/control_host.h"
#include "host/image_layer.h"

#include <array>
#include <string_view>

namespace progress_bar {

struct BarPictures;

// Which of the bar's pictures a layer shows.
enum class LayerPicture {
    None,
    BarBackLeft,
    BarBody,
    BarBackRight,
    BackRightEdge,
    LeftEdge,
    Crystal
};

// One image layer as the bar is designed: its picture and its place in twips.
struct LayerDesign {
    std::string_view name;
    LayerPicture picture;
    double left;
    double top;
    double width;
    double height;
    bool stretch;
    bool visible;
};

// The eight layers in stacking order, topmost first. Three are never shown: they only carry
// the pictures that each frame is painted from.
inline constexpr std::array<LayerDesign, 8> LayerStack{{
    {"ImgBarBackRight", LayerPicture::BarBackRight, 3600, 10, 315, 225, false, true},
    {"Image4", LayerPicture::LeftEdge, 360, 1200, 30, 225, false, false},
    {"ImgBase", LayerPicture::None, 15, 0, 2250, 315, true, true},
    {"ImgBar", LayerPicture::BarBody, 480, 1320, 3990, 225, true, false},
    {"ImgCrystal", LayerPicture::Crystal, 360, 1920, 1725, 195, false, false},
    {"ImgBarBackMid", LayerPicture::BarBody, 240, 15, 3435, 225, true, true},
    {"ImgBarBackLeft", LayerPicture::BarBackLeft, 0, 10, 315, 225, false, true},
    {"ImgBackRight", LayerPicture::BackRightEdge, 3840, 240, 15, 225, false, true},
}};

// The layers of one bar, owned by its host.
struct BarLayers {
    host::ImageLayer& ImgBarBackRight;
    host::ImageLayer& Image4;
    host::ImageLayer& ImgBase;
    host::ImageLayer& ImgBar;
    host::ImageLayer& ImgCrystal;
    host::ImageLayer& ImgBarBackMid;
    host::ImageLayer& ImgBarBackLeft;
    host::ImageLayer& ImgBackRight;
};

// Adds the eight layers to `host` at their design places, bottom first, so that the host's
// drawing order (later on top) follows LayerStack.
BarLayers createBarLayers(host::ControlHost& host, const BarPictures& pictures);

} // namespace progress_bar
