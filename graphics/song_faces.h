#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace graphics {

// The Song face the window and the controls name for their Chinese text.
inline constexpr std::u16string_view SongFace = u"宋体";

// The installed faces SongFace stands for at a device pixel ratio: at 1 the hand-drawn 12-pixel
// bitmaps first; at any other ratio only outline faces, drawn at the scaled pixel size (a bitmap
// face has no larger sizes, so its 12-pixel glyphs would be spread apart).
std::vector<std::u16string> songFaces(double devicePixelRatio);

} // namespace graphics
