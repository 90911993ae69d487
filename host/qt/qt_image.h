#pragma once

#include "graphics/picture.h"

#include <QImage>

namespace host_qt {

// A picture (0xAABBGGRR pixels) as Qt's image, alpha kept.
QImage qtImage(const graphics::Picture& picture);

} // namespace host_qt
