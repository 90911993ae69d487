#include "graphics/song_faces.h"

namespace graphics {

std::vector<std::u16string> songFaces(double devicePixelRatio) {
    // resources/fonts/README.md has the comparison behind the choice.
    std::vector<std::u16string> faces{u"AR PL UMing CN", u"Noto Serif CJK SC"};
    if (devicePixelRatio == 1.0)
        faces.insert(faces.begin(), u"WenQuanYi Bitmap Song");
    return faces;
}

} // namespace graphics
