#pragma once

#include "graphics/picture.h"
#include "graphics/surface.h"

#include <QImage>

namespace graphics {

// The one conversion of our pixels into Qt's image.

// A picture (0xAABBGGRR pixels) as Qt's image, alpha kept.
QImage qtImage(const Picture& picture);
// A surface (0x00BBGGRR pixels) as Qt's opaque image, one pixel for each device pixel.
QImage qtImage(const Surface& surface);

} // namespace graphics
