#include "controls/shape_button/outline/shape_tables.h"

namespace shape_button::outline {

using namespace size_terms;
using enum Pen;
using enum Draw;

namespace {

constexpr Row diamondEdge = {
    {Pen1, {{W / 2, 0}, {0, H / 2}, {W / 2, H - 1}}},
};

} // namespace

// Corners at the middles of the sides. The border's right and bottom corners lie at W - 1 and
// H - 1 where the region's lie at W and H: it runs along the outermost pixels inside.
constexpr ShapeGeometry diamondShape{
    .region = {RegionForm::Polygon, {{W, H / 2}, {W / 2, 0}, {0, H / 2}, {W / 2, H}}},
    .border = {{Current, {{0, H / 2}, {W / 2, H - 1}, {W - 1, H / 2}, {W / 2, 0}, {0, H / 2}}}},
    // The single pixel (W/2, 1) below the top corner.
    .beforeEdges = {{Current, {{W / 2, 1}, {W / 2, 0}}}},
    .oneUp =
        {
            {Pen1, {{W / 2, H - 2}, {W - 2, H / 2}, {W / 2, 1}}},
            {Pen2, {{W / 2, 0}, {0, H / 2}, {W / 2, H - 1}}},
        },
    .oneDown =
        {
            {Pen1, {{W / 2, 0}, {0, H / 2}, {W / 2, H - 1}}},
            {Pen2, {{W / 2, 1}, {1, H / 2}, {W / 2, H - 2}}},
        },
    .edgeUp = diamondEdge,
    .edgeDown = diamondEdge,
    .four =
        {
            {Pen1, {{W / 2, 1}, {W - 2, H / 2}, {W / 2, H - 2}}},
            {Pen2, {{W / 2, 1}, {1, H / 2}, {W / 2, H - 2}}},
            {Pen2, {{W / 2, 0}, {W - 1, H / 2}, {W / 2, H - 1}}},
        },
    .sixDown =
        {
            {Pen1, {{W / 2, H - 4}, {W - 4, H / 2}, {W / 2, 3}}},
            {Current, {{W / 2, 1}}, BlackPixel},
        },
    .sixLit =
        {
            {Pen1, {{W / 2, H - 2}, {W - 2, H / 2}}},
            {Pen2, {{W / 2, H - 3}, {W - 3, H / 2}}},
            {Pen2, {{1, H / 2}, {W / 2, H - 2}}},
            {Pen2, {{W - 2, H / 2}, {W / 2, 1}}},
            {Pen3, {{2, H / 2}, {W / 2, H - 3}}},
            {Pen3, {{W - 3, H / 2}, {W / 2, 2}}},
            {Pen4, {{W / 2, 1}, {1, H / 2}}},
            {Pen5, {{W / 2, 2}, {2, H / 2}}},
            {Current, {{W / 2, 1}}, BlackPixel},
        },
    .sevenInner = {{Pen1, {{1, H / 2}, {W / 2, H - 2}, {W - 2, H / 2}, {W / 2, 1}, {1, H / 2}}}},
    .focus = {{Pen1, {{W - 6, H / 2}, {W / 2, 5}, {5, H / 2}, {W / 2, H - 6}}, Polygon}},
    // Columns 2 to W - 2, odd rows from 1 up to H - 1.
    .afterFocus = {true, {2, 1}, {W - 2, H - 1}},
};

static_assert(isWellFormed(diamondShape));

} // namespace shape_button::outline
