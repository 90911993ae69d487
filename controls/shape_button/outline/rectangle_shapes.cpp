/*
 * Geometry tables for the rectangle and rounded-rectangle ButtonShapes. Every coordinate is an
 * expression in the surface's W and H, evaluated and rounded at paint time, so one table fits any
 * button size. The rectangle sets no window region and keeps the full rectangle; the rounded
 * rectangle clips the window to a rounded region with corner ellipse 15 and draws its border with
 * ellipse 16. The static_asserts at the end check at compile time that each stroke has the point
 * count its draw kind needs.
 */
#include "controls/shape_button/outline/shape_tables.h"

namespace shape_button::outline {

using namespace size_terms;
using enum Pen;
using enum Draw;

namespace {

// One polyline from the top-right along the top row and down the left column; styles 2 and 3 draw
// it pressed or not, and only the pen the state table picks differs.
constexpr Row rectangleEdge = {
    {Pen1, {{W - 1, 0}, {0, 0}, {0, H - 1}}},
};

// The straight edges stop short of the corners; the arcs close the gaps.
constexpr Row roundRectEdge = {
    {Pen1, {{10, 0}, {W - 8, 0}}},
    {Pen1, {{17, 17}, {0, 0}, {10, 0}, {0, 10}}, Arc},
    {Pen1, {{0, 10}, {0, H - 10}}},
    {Pen1, {{17, H - 17}, {0, H - 1}, {-16, H - 16}, {9, H - 1}}, Arc},
};

} // namespace

// With W = 80, H = 24 the border runs (0,0), (0,23), (79,23), (79,0) and back to (0,0), on the
// outermost pixels; the focus rectangle sits four pixels inside, from (4,4) to (75,19).
constexpr ShapeGeometry rectangleShape{
    .region = {RegionForm::None},
    .border = {{Current, {{0, 0}, {0, H - 1}, {W - 1, H - 1}, {W - 1, 0}, {0, 0}}}},
    .oneUp =
        {
            {Pen1, {{W - 2, 0}, {W - 2, H - 2}, {0, H - 2}}},
            {Pen2, {{W - 1, 0}, {0, 0}, {0, H - 1}}},
        },
    .oneDown =
        {
            {Pen1, {{W - 1, 0}, {0, 0}, {0, H - 1}}},
            {Pen2, {{W - 1, 1}, {1, 1}, {1, H - 1}}},
        },
    .edgeUp = rectangleEdge,
    .edgeDown = rectangleEdge,
    .four =
        {
            {Pen1, {{W - 2, 1}, {W - 2, H - 2}, {2, H - 2}}},
            {Pen2, {{W - 1, 1}, {1, 1}, {1, H - 1}, {W - 1, H - 1}, {W - 1, 1}}},
        },
    .sixDown = {{Pen1, {{2, H - 3}, {W - 3, H - 3}, {W - 3, 2}}}},
    .sixLit =
        {
            {Pen1, {{W - 2, H - 2}, {0, H - 2}}},
            {Pen2, {{1, 1}, {1, H - 3}, {W - 2, H - 3}, {W - 2, 1}}},
            {Pen3, {{2, 2}, {2, H - 3}}},
            {Pen3, {{W - 3, H - 4}, {W - 3, 2}}},
            {Pen4, {{1, 1}, {W - 1, 1}}},
            {Pen5, {{2, 2}, {W - 2, 2}}},
        },
    .sevenInner = {{Pen1, {{1, 1}, {1, H - 2}, {W - 2, H - 2}, {W - 2, 1}, {1, 1}}}},
    .focus = {{Pen1, {{4, 4}, {4, H - 5}, {W - 5, H - 5}, {W - 5, 4}, {4, 4}}}},
};

// With W = 80, H = 24, sixDown's arc box runs from (63,7) to (77,21) and its two lines stop at
// (8,20) and (76,15), leaving the corner to the arc. The region's box reaches (W, H) while the
// border's stops at (W - 1, H - 1).
constexpr ShapeGeometry roundRectShape{
    .region = {RegionForm::RoundRect, {{0, 0}, {W, H}}, 15},
    .border = {{Current, {{0, 0}, {W - 1, H - 1}}, RoundRect, 16}},
    .oneUp =
        {
            {Pen1, {{0, 0}, {W - 2, H - 2}}, RoundRect, 15},
            {Pen2, {{10, 0}, {W - 8, 0}}},
            {Pen2, {{17, 17}, {0, 0}, {10, 0}, {0, 10}}, Arc},
            {Pen2, {{0, 10}, {0, H - 10}}},
            {Pen2, {{17, H - 17}, {0, H - 2}, {-16, H - 16}, {9, H - 1}}, Arc},
            {Pen2, {{17, H - 17}, {0, H - 1}, {-16, H - 16}, {9, H - 1}}, Arc},
        },
    .oneDown =
        {
            {Pen1, {{10, 0}, {W - 8, 0}}},
            {Pen1, {{17, 17}, {0, 0}, {10, 0}, {0, 10}}, Arc},
            {Pen1, {{0, 10}, {0, H - 10}}},
            {Pen1, {{17, H - 17}, {0, H - 1}, {-16, H - 16}, {9, H}}, Arc},
            {Pen1, {{16, H - 16}, {0, H - 2}, {-16, H - 16}, {8, H}}, Arc},
            {Pen2, {{10, 1}, {W - 8, 1}}},
            {Pen2, {{17, 17}, {1, 1}, {10, 1}, {1, 10}}, Arc},
            {Pen2, {{1, 10}, {1, H - 10}}},
            {Pen2, {{17, H - 16}, {1, H - 2}, {-16, H - 16}, {9, H - 1}}, Arc},
        },
    .edgeUp = roundRectEdge,
    .edgeDown = roundRectEdge,
    .four =
        {
            {Pen1, {{0, 0}, {W - 2, H - 2}}, RoundRect, 16},
            {Pen2, {{1, 1}, {W - 1, H - 1}}, RoundRect, 16},
        },
    .sixDown =
        {
            {Pen1, {{W - 17, H - 17}, {W - 3, H - 3}, {W - 10, H - 3}, {W - 2, H - 10}}, Arc},
            {Pen1, {{W - 9, H - 4}, {8, H - 4}}},
            {Pen1, {{W - 4, 4}, {W - 4, H - 9}}},
        },
    .sixLit =
        {
            {Pen1, {{16, H - 17}, {1, H - 2}, {-17, H}, {8, H - 1}}, Arc},
            {Pen1, {{W - 8, H - 3}, {8, H - 3}}},
            {Pen1, {{W - 17, H - 17}, {W - 2, H - 2}, {W - 10, H - 2}, {W - 1, H - 10}}, Arc},
            // The first arc of pen 2 ends one row lower with the cool pens.
            {Pen2, {{17, H - 18}, {1, H - 3}, {-18, H}, {10, H - 1}}, Arc, 0, Palette::Warm},
            {Pen2, {{17, H - 18}, {1, H - 3}, {-18, H}, {10, H}}, Arc, 0, Palette::Cool},
            {Pen2, {{1, 6}, {1, H - 8}}},
            {Pen2, {{W - 8, H - 4}, {8, H - 4}}},
            {Pen2, {{W - 17, H - 17}, {W - 3, H - 3}, {W - 10, H - 2}, {W - 1, H - 10}}, Arc},
            {Pen2, {{W - 3, 6}, {W - 3, H - 8}}},
            {Pen3, {{2, 7}, {2, H - 7}}},
            {Pen3, {{W - 4, 7}, {W - 4, H - 7}}},
            {Pen3, {{17, 17}, {1, 1}, {8, 0}, {0, 8}}, Arc},
            {Pen3, {{W - 17, 17}, {W - 2, 1}, {W - 1, 8}, {W - 12, 1}}, Arc},
            {Pen3, {{W - 17, 17}, {W - 3, 2}, {W - 1, 8}, {W - 12, 1}}, Arc},
            {Pen3, {{17, 17}, {2, 2}, {8, 0}, {0, 8}}, Arc},
            {Pen4, {{10, 1}, {W - 7, 1}}},
            {Pen5, {{10, 2}, {W - 8, 2}}},
        },
    .sevenInner = {{Pen1, {{1, 1}, {W - 2, H - 2}}, RoundRect, 14}},
    .focus = {{Pen1, {{4, 4}, {W - 5, H - 5}}, RoundRect, 15}},
};

// Breaks the build if any stroke has the wrong point count for its draw kind or the region's count
// does not fit its form.
static_assert(isWellFormed(rectangleShape));
static_assert(isWellFormed(roundRectShape));

} // namespace shape_button::outline
