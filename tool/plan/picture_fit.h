#pragma once

#include <utility>

extern "C" {
#include <libavutil/rational.h>
}

namespace tool {

// Where the picture lies inside the encoded frame; the rest of the frame is black.
struct PictureArea {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool operator==(const PictureArea&) const = default;
};

// Width over height as shown: stored size times the sample aspect ratio (unknown counts as
// square), turned by a quarter turn when the picture is shown on its side.
double displayShape(int width, int height, AVRational sampleAspect, int rotation);

// The largest area of a frameWidth x frameHeight frame, shown as frameShape, that shows a
// picture of pictureShape undistorted, centred. A picture within 2 % of the frame's shape
// fills the frame, as a slight stretch is not seen and bars of a few pixels would be.
PictureArea fitInside(double pictureShape, int frameWidth, int frameHeight, double frameShape);

// The size, in square pixels, that shows a picture of pictureShape whose shown height is
// height, made smaller to lie within the bound and never larger than shown.
std::pair<int, int> fitWithin(double pictureShape, int height, int boundWidth, int boundHeight);

} // namespace tool
