/*
 * Geometry tables for the four triangle ButtonShapes, each named by where its apex points. Each
 * table clips the window to a three-point polygon, draws the border as a polyline around it, and
 * gives the strokes of each edge row plus a three-point focus polygon. Apex and base midpoints use
 * W / 2 or H / 2, evaluated in double and rounded half to even, so an odd size such as 41 puts the
 * midpoint at 20. The static_asserts at the end check every table's point counts at compile time.
 */
#include "controls/shape_button/outline/shape_tables.h"

namespace shape_button::outline {

using namespace size_terms;
using enum Pen;
using enum Draw;

namespace {

// Shared by both edge rows of the left triangle, which unlike the other three triangles draws the
// same line pressed or not.
constexpr Row triangleLeftEdge = {
    {Pen1, {{W - 1, 1}, {1, H / 2}}},
};

} // namespace

// Apex at the top centre, base along the bottom side.
constexpr ShapeGeometry triangleUpShape{
    .region = {RegionForm::Polygon, {{0, H}, {W / 2, 0}, {W, H}}},
    .border = {{Current, {{W / 2, 1}, {1, H - 1}, {W - 2, H - 1}, {W / 2, 1}}}},
    .oneUp =
        {
            {Pen1, {{1, H - 2}, {W - 3, H - 2}, {W / 2, 3}}},
            {Pen2, {{W / 2, 2}, {1, H - 1}}},
        },
    .oneDown =
        {
            {Pen1, {{W / 2, 1}, {1, H - 1}}},
            {Pen2, {{W / 2, 3}, {3, H - 3}}},
        },
    // Not pressed, the edge starts one row lower.
    .edgeUp = {{Pen1, {{W / 2, 2}, {1, H - 1}}}},
    .edgeDown = {{Pen1, {{W / 2, 1}, {1, H - 1}}}},
    .four =
        {
            {Pen1, {{1, H - 2}, {W - 3, H - 2}, {W / 2, 3}}},
            {Pen2, {{W / 2, 3}, {2, H - 1}}},
            {Pen2, {{2, H - 1}, {W - 2, H - 1}, {W / 2, 1}}},
        },
    .sixDown = {{Pen1, {{4, H - 3}, {W - 5, H - 3}, {W / 2, 5}}}},
    .sixLit =
        {
            {Pen1, {{2, H - 2}, {W - 1, H - 2}}},
            {Pen2, {{3, H - 3}, {W - 4, H - 3}, {W / 2, 3}}},
            {Pen3, {{W - 5, H - 4}, {W / 2, 5}}},
            {Pen4, {{W / 2, 3}, {3, H - 3}}},
            {Pen5, {{W / 2, 4}, {3, H - 3}}},
        },
    .sevenInner = {{Pen1, {{W / 2, 2}, {2, H - 2}, {W - 3, H - 2}, {W / 2, 2}}}},
    .focus = {{Pen1, {{7, H - 5}, {W / 2, 9}, {W - 8, H - 5}}, Polygon}},
};

// Apex at the middle of the left side, base along the right side.
constexpr ShapeGeometry triangleLeftShape{
    .region = {RegionForm::Polygon, {{0, H / 2}, {W, 0}, {W, H}}},
    .border = {{Current, {{1, H / 2}, {W - 1, 1}, {W - 1, H - 1}, {1, H / 2}}}},
    .oneUp =
        {
            {Pen1, {{2, H / 2}, {W - 2, H - 3}, {W - 2, 1}}},
            {Pen2, {{W - 1, 1}, {1, H / 2}}},
        },
    .oneDown =
        {
            {Pen1, {{W - 1, 1}, {1, H / 2}}},
            {Pen2, {{W - 3, 3}, {3, H / 2}}},
        },
    .edgeUp = triangleLeftEdge,
    .edgeDown = triangleLeftEdge,
    .four =
        {
            {Pen1, {{W - 2, 2}, {W - 2, H - 3}, {3, H / 2}}},
            {Pen2, {{3, H / 2}, {W - 1, 2}, {W - 1, H - 1}, {1, H / 2}}},
        },
    .sixDown = {{Pen1, {{W - 3, 5}, {W - 3, H - 5}, {5, H / 2}}}},
    .sixLit =
        {
            {Pen1, {{W - 2, 2}, {W - 2, H - 1}}},
            {Pen2, {{W - 3, 2}, {W - 3, H - 3}, {3, H / 2}}},
            {Pen3, {{W - 3, H - 4}, {5, H / 2}}},
            {Pen4, {{3, H / 2}, {W - 3, 3}}},
            {Pen5, {{4, H / 2}, {W - 4, 4}}},
        },
    .sevenInner = {{Pen1, {{2, H / 2}, {W - 2, 2}, {W - 2, H - 2}, {2, H / 2}}}},
    .focus = {{Pen1, {{9, H / 2}, {W - 5, 7}, {W - 5, H - 8}}, Polygon}},
};

// Apex at the middle of the right side, base along the left side. The border starts one pixel
// left of where it ends: (W - 2, H/2) is drawn, (W - 1, H/2) is not.
constexpr ShapeGeometry triangleRightShape{
    .region = {RegionForm::Polygon, {{W, H / 2}, {0, 0}, {0, H}}},
    .border = {{Current, {{W - 2, H / 2}, {0, 1}, {0, H - 1}, {W - 1, H / 2}}}},
    .oneUp =
        {
            {Pen1, {{1, H - 3}, {W - 3, H / 2}}},
            {Pen2, {{W - 3, H / 2}, {0, 1}, {0, H - 1}}},
        },
    .oneDown =
        {
            {Pen1, {{W - 2, H / 2}, {0, 1}, {0, H - 1}}},
            {Pen2, {{W - 5, H / 2}, {1, 2}, {1, H - 2}}},
        },
    .edgeUp = {{Pen1, {{W - 3, H / 2}, {0, 1}, {0, H - 1}}}},
    .edgeDown = {{Pen1, {{W - 2, H / 2}, {0, 1}, {0, H - 1}}}},
    .four =
        {
            {Pen1, {{1, H - 3}, {W - 3, H / 2}}},
            {Pen2, {{W - 5, H / 2}, {1, 3}, {1, H - 2}, {W - 1, H / 2}}},
        },
    .sixDown = {{Pen1, {{2, 4}, {2, H - 5}, {W - 6, H / 2}}}},
    .sixLit =
        {
            {Pen1, {{1, 2}, {1, H - 1}}},
            {Pen2, {{2, 2}, {2, H - 3}, {W - 4, H / 2}}},
            {Pen3, {{3, H - 5}, {W - 5, H / 2}}},
            {Pen4, {{W - 4, H / 2}, {4, 4}}},
            {Pen5, {{W - 5, H / 2}, {5, 5}}},
        },
    .sevenInner = {{Pen1, {{W - 3, H / 2}, {1, 2}, {1, H - 2}, {W - 2, H / 2}}}},
    .focus = {{Pen1, {{W - 10, H / 2}, {4, 7}, {4, H - 8}}, Polygon}},
};

// Apex at the bottom centre, base one row below the top edge: row 0 is outside the region.
constexpr ShapeGeometry triangleDownShape{
    .region = {RegionForm::Polygon, {{0, 1}, {W / 2, H}, {W, 1}}},
    .border = {{Current, {{W / 2, H - 1}, {W - 1, 1}, {1, 1}, {W / 2, H - 1}}}},
    .oneUp =
        {
            {Pen1, {{W - 2, 1}, {W / 2, H - 3}}},
            {Pen2, {{W / 2, H - 2}, {1, 1}, {W - 1, 1}}},
        },
    .oneDown =
        {
            {Pen1, {{W / 2, H - 1}, {1, 1}, {W - 1, 1}}},
            {Pen2, {{W / 2, H - 4}, {2, 2}, {W - 3, 2}}},
        },
    .edgeUp = {{Pen1, {{W / 2, H - 2}, {1, 1}, {W - 1, 1}}}},
    .edgeDown = {{Pen1, {{W / 2, H - 1}, {1, 1}, {W - 1, 1}}}},
    .four =
        {
            {Pen1, {{W - 3, 2}, {W / 2, H - 3}}},
            {Pen2, {{W - 2, 2}, {2, 2}, {W / 2, H - 4}}},
            {Pen2, {{W / 2, H - 1}, {W - 1, 1}}},
        },
    .sixDown = {{Pen1, {{4, 3}, {W - 5, 3}, {W / 2, H - 5}}}},
    .sixLit =
        {
            {Pen1, {{2, 2}, {W - 2, 2}}},
            {Pen2, {{3, 3}, {W - 3, 3}, {W / 2, H - 3}}},
            {Pen3, {{W - 5, 4}, {W / 2, H - 4}}},
            {Pen4, {{W / 2, H - 4}, {3, 3}}},
            {Pen5, {{W / 2, H - 5}, {4, 4}}},
        },
    .sevenInner = {{Pen1, {{W / 2, H - 2}, {W - 2, 2}, {2, 2}, {W / 2, H - 2}}}},
    .focus = {{Pen1, {{6, 4}, {W / 2, H - 10}, {W - 8, 4}}, Polygon}},
};

// triangleUpShape with W = 41, H = 30: the region is (0,30), (20,0), (41,30); the border runs
// (20,1), (1,29), (39,29), back to (20,1); the focus polygon (7,25), (20,9), (33,25) goes into
// FocusPoints.
static_assert(isWellFormed(triangleUpShape));
// triangleLeftShape with W = 30, H = 41: H / 2 rounds to 20, so the apex is (0,20) in the region
// and (1,20) in the border, and the focus polygon is (9,20), (25,7), (25,33).
static_assert(isWellFormed(triangleLeftShape));
// triangleRightShape with W = 30, H = 40: the border starts at (28,20) and ends at (29,20), and
// the focus polygon is (20,20), (4,7), (4,32).
static_assert(isWellFormed(triangleRightShape));
// triangleDownShape with W = 40, H = 30: the region is (0,1), (20,30), (40,1), the border starts
// at the apex (20,29), and the focus polygon is (6,4), (20,20), (32,4).
static_assert(isWellFormed(triangleDownShape));

} // namespace shape_button::outline
