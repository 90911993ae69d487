/*
 * Builds the progress bar's image layers on a host from the LayerStack design table. Each design
 * entry gets a new host image layer, which takes its picture from BarPictures along with the
 * entry's stretch, position, size and visibility. The layers come back in BarLayers in the same
 * order as LayerStack.
 */
#include "controls/progress_bar/bar_layers.h"

#include "controls/progress_bar/bar_pictures.h"

namespace progress_bar {

namespace {

// LayerPicture::None, and any value that matches no case, gives nullptr.
graphics::PicturePtr pictureFor(LayerPicture which, const BarPictures& pictures) {
    switch (which) {
    case LayerPicture::None:
        return nullptr;
    case LayerPicture::BarBackLeft:
        return pictures.barBackLeft;
    case LayerPicture::BarBody:
        return pictures.barBody;
    case LayerPicture::BarBackRight:
        return pictures.barBackRight;
    case LayerPicture::BackRightEdge:
        return pictures.backRightEdge;
    case LayerPicture::LeftEdge:
        return pictures.leftEdge;
    case LayerPicture::Crystal:
        return pictures.crystal;
    }
    return nullptr;
}

host::ImageLayer& addLayer(host::ControlHost& host, const LayerDesign& design,
                           const BarPictures& pictures) {
    host::ImageLayer& layer = host.addImageLayer();
    layer.setPicture(pictureFor(design.picture, pictures));
    layer.setStretch(design.stretch);
    layer.setLeft(design.left);
    layer.setTop(design.top);
    layer.setWidth(design.width);
    layer.setHeight(design.height);
    layer.setVisible(design.visible);
    return layer;
}

} // namespace

BarLayers createBarLayers(host::ControlHost& host, const BarPictures& pictures) {
    // Bottom first: LayerStack lists the topmost layer first.
    std::array<host::ImageLayer*, LayerStack.size()> made{};
    // The unsigned i tests and then decrements, so it starts at size - 1, ends at 0 and never
    // wraps below zero.
    for (std::size_t i = LayerStack.size(); i-- > 0;)
        made[i] = &addLayer(host, LayerStack[i], pictures);
    // made[0] holds the layer for LayerStack's first entry, the topmost, even though it was added
    // last.
    return BarLayers{*made[0], *made[1], *made[2], *made[3],
                     *made[4], *made[5], *made[6], *made[7]};
}

} // namespace progress_bar
