#pragma once

#include "graphics/surface.h"
#include "host/image_layer.h"

#include <memory>
#include <vector>

namespace host {

// Draws the visible layers onto `target` in order (later ones on top), converting their twips
// to pixels (halves to even) and clipping to the target.
void paintLayers(graphics::Surface& target, const std::vector<std::unique_ptr<ImageLayer>>& layers);

} // namespace host
