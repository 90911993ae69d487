#include "plan/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace tool {
namespace {

constexpr double sameShapeTolerance = 0.02;

// 4:2:0 pictures share one colour sample among 2x2 pixels: sizes and offsets stay even so
// that no colour bleeds across the edge of the picture.
int nearestEven(double value) {
    return std::max(2, static_cast<int>(std::lround(value / 2.0)) * 2);
}

} // namespace

double displayShape(int width, int height, AVRational sampleAspect, int rotation) {
    const double pixelShape =
        sampleAspect.num > 0 && sampleAspect.den > 0 ? av_q2d(sampleAspect) : 1.0;
    const double shape = width * pixelShape / height;
    const bool onItsSide = rotation == 90 || rotation == 270;
    return onItsSide ? 1.0 / shape : shape;
}

PictureArea fitInside(double pictureShape, int frameWidth, int frameHeight, double frameShape) {
    if (std::abs(pictureShape / frameShape - 1.0) <= sameShapeTolerance) {
        return PictureArea{frameWidth, frameHeight, 0, 0};
    }
    // One frame pixel is this many times as wide as it is high when shown.
    const double pixelShape = frameShape * frameHeight / frameWidth;
    PictureArea area{frameWidth, frameHeight, 0, 0};
    if (pictureShape > frameShape) {
        area.height = std::min(frameHeight, nearestEven(frameWidth * pixelShape / pictureShape));
    } else {
        area.width = std::min(frameWidth, nearestEven(frameHeight * pictureShape / pixelShape));
    }
    area.x = (frameWidth - area.width) / 4 * 2;
    area.y = (frameHeight - area.height) / 4 * 2;
    return area;
}

std::pair<int, int> fitWithin(double pictureShape, int height, int boundWidth, int boundHeight) {
    const double shrink = std::min(
        {1.0, static_cast<double>(boundHeight) / height, boundWidth / (height * pictureShape)});
    const double shownHeight = height * shrink;
    return {std::min(boundWidth, nearestEven(shownHeight * pictureShape)),
            std::min(boundHeight, nearestEven(shownHeight))};
}

} // namespace tool
