/*
 * Paints the layers in vector order. Hidden layers and layers without a picture are skipped, and
 * each of the others goes at its twips position converted to whole pixels.
 */
#include "host/layer_painter.h"

#include "common/twips.h"

namespace host {

void paintLayers(graphics::Surface& target,
                 const std::vector<std::unique_ptr<ImageLayer>>& layers) {
    const auto px = common::wholePixelsFromTwips;
    for (const auto& layer : layers) {
        if (!layer->visible() || !layer->picture())
            continue;
        const graphics::Picture& picture = *layer->picture();
        // Without stretch no size is passed, so the picture keeps its natural pixel size.
        if (layer->stretch())
            target.paintPicture(picture, px(layer->left()), px(layer->top()), px(layer->width()),
                                px(layer->height()));
        else
            target.paintPicture(picture, px(layer->left()), px(layer->top()));
    }
}

} // namespace host
