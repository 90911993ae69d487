#pragma once

#include <cstdint>
#include <optional>

namespace shape_button {

struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Top-left corner of a w x h item placed by an alignment (0 top, 1 left, 2 centre, 3 right,
// 4 bottom) on a W x H surface. The top and left margins are a fraction plus margin (the
// picture's 4, the caption's 5); right and bottom keep 5 for both. Empty for alignments without a
// meaning.
std::optional<PixelPoint> alignedPosition(std::int32_t alignment, double W, double H, double w,
                                          double h, double margin);

inline constexpr double PictureMargin = 4;
inline constexpr double CaptionMargin = 5;

// Where the drop-down mark goes: 1 left, 2 right, any other non-zero value the origin.
PixelPoint dropDownPosition(std::int32_t dropDown, double W, double H);

} // namespace shape_button
