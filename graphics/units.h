#pragma once

namespace graphics {

// Scale units of the platform, by their numbers.
enum class ScaleUnit { Twips = 1, Pixels = 3, Himetric = 8 };

// Converts a length between units at 96 dots per inch (15 twips or 2540/96 HIMETRIC per pixel).
double convertUnits(double value, ScaleUnit from, ScaleUnit to);

} // namespace graphics
