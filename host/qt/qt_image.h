#pragma once

#include "graphics/picture.h"
#include "graphics/surface.h"

#include <QImage>

namespace host_qt {

// A picture (0xAABBGGRR pixels) as Qt's image, alpha kept.
QImage qtImage(const graphics::Picture& picture);
// A surface (0x00BBGGRR pixels) as Qt's opaque image.
QImage qtImage(const graphics::Surface& surface);

} // namespace host_qt
