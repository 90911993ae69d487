/*
 * Named values for the shape button's integer properties, one group per property as its heading
 * comment says; each group counts up from 0 without gaps. The saved defaults take 0 from every
 * group except two: ButtonStyleColors defaults to FillSolid, and both alignments default to
 * AlignCenter.
 */
#pragma once

#include <cstdint>

namespace shape_button {

// The enumerations are plain 32-bit numbers: no setter checks the range, and a value without a
// meaning is stored, saved and painted as the drawing code says.

// ButtonShape
inline constexpr std::int32_t ShapeRectangle = 0;
inline constexpr std::int32_t ShapeRoundRect = 1;
inline constexpr std::int32_t ShapeDiamond = 2;
inline constexpr std::int32_t ShapeTriangleUp = 3;
inline constexpr std::int32_t ShapeTriangleLeft = 4;
inline constexpr std::int32_t ShapeTriangleRight = 5;
inline constexpr std::int32_t ShapeTriangleDown = 6;
inline constexpr std::int32_t ShapeArrowUp = 7;
inline constexpr std::int32_t ShapeArrowLeft = 8;
inline constexpr std::int32_t ShapeArrowRight = 9;
inline constexpr std::int32_t ShapeArrowDown = 10;

// ButtonStyleColors
inline constexpr std::int32_t FillTransparent = 0;
// The saved default, and the fill that the preset of ButtonStyle 4 applies; a preset never
// replaces FillTransparent.
inline constexpr std::int32_t FillSolid = 1;
inline constexpr std::int32_t GradientHorizontal = 2;
// The fill that the preset of ButtonStyle 6 applies.
inline constexpr std::int32_t GradientVertical = 3;
inline constexpr std::int32_t GradientVerticalCentre = 4;
inline constexpr std::int32_t GradientVerticalEdges = 5;
inline constexpr std::int32_t GradientHorizontalCentre = 6;
inline constexpr std::int32_t GradientHorizontalEdges = 7;

// CaptionAlignment, PictureAlignment
inline constexpr std::int32_t AlignTop = 0;
inline constexpr std::int32_t AlignLeft = 1;
// Default of both CaptionAlignment and PictureAlignment.
inline constexpr std::int32_t AlignCenter = 2;
inline constexpr std::int32_t AlignRight = 3;
inline constexpr std::int32_t AlignBottom = 4;

// CaptionEffect
inline constexpr std::int32_t EffectNone = 0;
inline constexpr std::int32_t EffectRaised = 1;
inline constexpr std::int32_t EffectShadow = 2;
inline constexpr std::int32_t EffectOutline = 3;

// CaptionStyle
inline constexpr std::int32_t CaptionPlain = 0;
inline constexpr std::int32_t CaptionGradientHorizontal = 1;
inline constexpr std::int32_t CaptionGradientVertical = 2;

// DropDown
inline constexpr std::int32_t DropDownNone = 0;
inline constexpr std::int32_t DropDownLeft = 1;
inline constexpr std::int32_t DropDownRight = 2;

// ButtonType
inline constexpr std::int32_t PushButton = 0;
// click() tests ButtonType against the literal 1, so only this value makes a click invert Value.
inline constexpr std::int32_t ToggleButton = 1;

} // namespace shape_button
