/*
 * Holds the compile-time geometry of the four arrow button shapes, with every coordinate an
 * expression in W and H, some with fractional offsets such as H - 1.5. Each ShapeGeometry pairs a
 * region polygon with a border polyline and with rows of pen-tagged polylines listed in the order
 * they are drawn, so a later polyline covers pixels it shares with an earlier one. Each private
 * edge row below serves a shape as both its edgeUp and edgeDown. Each shape's sixLit has five
 * polylines, one for each of Pen1 to Pen5.
 */
#include "controls/shape_button/outline/shape_tables.h"

namespace shape_button::outline {

using namespace size_terms;
using enum Pen;
using enum Draw;

namespace {

// With W = H = 30 these are (15, 1), (1, 19), (10, 19), (10, 29): from the tip down the head's
// left side and round to the shaft's lower left, the same points that open the up border. oneUp
// draws this run with Pen2 and oneDown with Pen1, so the two rows swap pens on it.
constexpr Row arrowUpEdge = {
    {Pen1, {{W / 2, 1}, {1, H / 1.5 - 1}, {W / 3, H / 1.5 - 1}, {W / 3, H - 1}}},
};

// At W = H = 30 this is (29, 10), (19, 10), (19, 1), (1, 15): from the shaft's right end along its
// top, up to the head's top corner, then to the tip. These four points open the left border,
// appear with Pen2 in oneUp and Pen1 in oneDown, and sixLit's Pen4 row runs one step inside them,
// from (27, 11) through (18, 11) and (18, 3) to (2, 15).
constexpr Row arrowLeftEdge = {
    {Pen1, {{W - 1, H / 3}, {W / 1.5 - 1, H / 3}, {W / 1.5 - 1, 1}, {1, H / 2}}},
};

// At W = H = 30 this is (0, 19), (0, 10), (10, 10), (10, 1), (29, 15). It has five points because
// the right border starts at the shaft's bottom left, so the run also covers the shaft's end
// before reaching the tip. oneDown's Pen2 row repeats it one step inside: (1, 18), (1, 11), (11,
// 11), (11, 3), (28, 15).
constexpr Row arrowRightEdge = {
    {Pen1, {{0, H / 1.5 - 1}, {0, H / 3}, {W / 3, H / 3}, {W / 3, 1}, {W - 1, H / 2}}},
};

// At W = H = 30 this is (20, 0), (10, 0), (10, 10), (1, 10), (15, 29): across the shaft's top from
// right to left, down its left side, out to the head's left corner and down to the tip. These are
// the down border's first five points, and oneDown's Pen2 row follows them one step inside: (19,
// 1), (11, 1), (11, 11), (3, 11), (15, 28).
constexpr Row arrowDownEdge = {
    {Pen1, {{W / 1.5, 0}, {W / 3, 0}, {W / 3, H / 3}, {1, H / 3}, {W / 2, H - 1}}},
};

} // namespace

// Head from the tip to two thirds of the height, shaft between W/3 and W/1.5 below it. The
// shaft's bottom right corner sits at H - 1.5 (and its relatives at H - 2.5 ...), so for even H
// the bottom line steps up by one pixel on its way to the right.
constexpr ShapeGeometry arrowUpShape{
    .region = {RegionForm::Polygon,
               {{W / 2, 0},
                {0, H / 1.5},
                {W / 3, H / 1.5},
                {W / 3, H},
                {W / 1.5, H},
                {W / 1.5, H / 1.5},
                {W, H / 1.5}}},
    .border = {{Current,
                {{W / 2, 1},
                 {1, H / 1.5 - 1},
                 {W / 3, H / 1.5 - 1},
                 {W / 3, H - 1},
                 {W / 1.5 - 1, H - 1.5},
                 {W / 1.5 - 1, H / 1.5 - 1},
                 {W - 1, H / 1.5 - 1},
                 {W / 2, 1}}}},
    // Highlight before shadow: (W/3, H - 2) lies on both and ends in the shadow colour.
    .oneUp =
        {
            {Pen2, {{W / 2, 1}, {1, H / 1.5 - 1}, {W / 3, H / 1.5 - 1}, {W / 3, H - 1}}},
            {Pen1,
             {{W / 3, H - 2},
              {W / 1.5 - 2, H - 2},
              {W / 1.5 - 2, H / 1.5 - 2},
              {W - 3, H / 1.5 - 2},
              {W / 2, 2}}},
        },
    .oneDown =
        {
            {Pen1, {{W / 2, 1}, {1, H / 1.5 - 1}, {W / 3, H / 1.5 - 1}, {W / 3, H - 1}}},
            {Pen2, {{W / 2, 2}, {2, H / 1.5 - 1}}},
            {Pen2, {{2, H / 1.5 - 2}, {W / 3 + 1, H / 1.5 - 2}, {W / 3 + 1, H - 1}}},
        },
    .edgeUp = arrowUpEdge,
    .edgeDown = arrowUpEdge,
    .four =
        {
            {Pen1,
             {{W / 3, H - 2},
              {W / 1.5 - 2, H - 2},
              {W / 1.5 - 2, H / 1.5 - 2},
              {W - 3, H / 1.5 - 2},
              {W / 2, 3}}},
            {Pen2,
             {{W / 2, 3},
              {3, H / 1.5 - 2},
              {W / 3 + 1, H / 1.5 - 2},
              {W / 3 + 1, H - 1},
              {W / 1.5 - 1, H - 1},
              {W / 1.5 - 1, H / 1.5 - 1},
              {W - 1, H / 1.5 - 1},
              {W / 2, 1}}},
        },
    .sixDown = {{Pen1,
                 {{W / 3 + 3, H - 3},
                  {W / 1.5 - 3, H - 2.5},
                  {W / 1.5 - 3, H / 1.5 - 3},
                  {W - 5, H / 1.5 - 3},
                  {W / 2, 4}}}},
    .sixLit =
        {
            {Pen1, {{W / 1.5 - 2, H - 2}, {W / 3, H - 2}}},
            {Pen2,
             {{W / 3 + 1, H - 3},
              {W / 1.5 - 2, H - 3.5},
              {W / 1.5 - 2, H / 1.5 - 2},
              {W - 3, H / 1.5 - 2},
              {W / 2, 3}}},
            {Pen3,
             {{W / 1.5 - 3, H - 4.5},
              {W / 1.5 - 3, H / 1.5 - 3},
              {W - 5, H / 1.5 - 3},
              {W / 2, 5}}},
            {Pen4, {{W / 2, 3}, {3, H / 1.5 - 2}, {W / 3 + 1, H / 1.5 - 2}, {W / 3 + 1, H - 2}}},
            {Pen5, {{W / 2, 5}, {5, H / 1.5 - 3}, {W / 3 + 2, H / 1.5 - 3}, {W / 3 + 2, H - 3}}},
        },
    .sevenInner = {{Pen1,
                    {{W / 2, 2},
                     {3, H / 1.5 - 2},
                     {W / 3 + 1, H / 1.5 - 2},
                     {W / 3 + 1, H - 2},
                     {W / 1.5 - 2, H - 2},
                     {W / 1.5 - 2, H / 1.5 - 2},
                     {W - 3, H / 1.5 - 2},
                     {W / 2, 2}}}},
    .focus = {{Pen1,
               {{W / 2, 6},
                {9, H / 1.5 - 5},
                {W / 3 + 4, H / 1.5 - 5},
                {W / 3 + 4, H - 5},
                {W / 1.5 - 5, H - 5},
                {W / 1.5 - 5, H / 1.5 - 5},
                {W - 10, H / 1.5 - 5}},
               Polygon}},
};

// Tip at the middle of the left side, head to W/1.5, shaft to the right side between H/3 and
// H/1.5.
constexpr ShapeGeometry arrowLeftShape{
    .region = {RegionForm::Polygon,
               {{0, H / 2},
                {W / 1.5, 0},
                {W / 1.5, H / 3},
                {W, H / 3},
                {W, H / 1.5},
                {W / 1.5, H / 1.5},
                {W / 1.5, H}}},
    .border = {{Current,
                {{W - 1, H / 3},
                 {W / 1.5 - 1, H / 3},
                 {W / 1.5 - 1, 1},
                 {1, H / 2},
                 {W / 1.5 - 1, H - 1},
                 {W / 1.5 - 1, H / 1.5 - 1},
                 {W - 1, H / 1.5 - 1},
                 {W - 1, H / 3}}}},
    .oneUp =
        {
            {Pen1,
             {{W - 2, H / 3 + 2},
              {W - 2, H / 1.5 - 2},
              {W / 1.5 - 2, H / 1.5 - 2},
              {W / 1.5 - 2, H - 3},
              {2, H / 2}}},
            {Pen2, {{W - 1, H / 3}, {W / 1.5 - 1, H / 3}, {W / 1.5 - 1, 1}, {1, H / 2}}},
        },
    .oneDown =
        {
            {Pen1, {{W - 1, H / 3}, {W / 1.5 - 1, H / 3}, {W / 1.5 - 1, 1}, {1, H / 2}}},
            {Pen2, {{W - 1, H / 3 + 1}, {W / 1.5 - 2, H / 3 + 1}, {W / 1.5 - 2, 3}, {2, H / 2}}},
        },
    .edgeUp = arrowLeftEdge,
    .edgeDown = arrowLeftEdge,
    .four =
        {
            {Pen1,
             {{W - 2, H / 3 + 2},
              {W - 2, H / 1.5 - 2},
              {W / 1.5 - 2, H / 1.5 - 2},
              {W / 1.5 - 2, H - 3},
              {3, H / 2}}},
            {Pen2, {{W - 1, H / 3 + 1}, {W / 1.5 - 2, H / 3 + 1}, {W / 1.5 - 2, 3}, {2, H / 2}}},
            {Pen2,
             {{W - 1, H / 3 + 1},
              {W - 1, H / 1.5 - 1},
              {W / 1.5 - 1, H / 1.5 - 1},
              {W / 1.5 - 1, H - 1},
              {1, H / 2}}},
        },
    .sixDown = {{Pen1,
                 {{W - 3, H / 3 + 2},
                  {W - 3, H / 1.5 - 3},
                  {W / 1.5 - 3, H / 1.5 - 3},
                  {W / 1.5 - 3, H - 5},
                  {5, H / 2}}}},
    .sixLit =
        {
            {Pen1, {{W - 2, H / 3 + 1}, {W - 2, H / 1.5 - 1}}},
            {Pen2,
             {{W - 3, H / 3 + 1},
              {W - 3, H / 1.5 - 2},
              {W / 1.5 - 2, H / 1.5 - 2},
              {W / 1.5 - 2, H - 3},
              {2, H / 2}}},
            {Pen3,
             {{W - 3, H / 1.5 - 3}, {W / 1.5 - 3, H / 1.5 - 3}, {W / 1.5 - 3, H - 5}, {4, H / 2}}},
            {Pen4, {{W - 3, H / 3 + 1}, {W / 1.5 - 2, H / 3 + 1}, {W / 1.5 - 2, 3}, {2, H / 2}}},
            {Pen5, {{W - 4, H / 3 + 2}, {W / 1.5 - 3, H / 3 + 2}, {W / 1.5 - 3, 5}, {3, H / 2}}},
        },
    .sevenInner = {{Pen1,
                    {{W - 3, H / 3 + 1},
                     {W / 1.5 - 2, H / 3 + 1},
                     {W / 1.5 - 2, 3},
                     {2, H / 2},
                     {W / 1.5 - 2, H - 3},
                     {W / 1.5 - 2, H / 1.5 - 2},
                     {W - 2, H / 1.5 - 2},
                     {W - 2, H / 3}}}},
    .focus = {{Pen1,
               {{6, H / 2},
                {W / 1.5 - 5, 9},
                {W / 1.5 - 5, H / 3 + 4},
                {W - 5, H / 3 + 4},
                {W - 5, H / 1.5 - 5},
                {W / 1.5 - 5, H / 1.5 - 5},
                {W / 1.5 - 5, H - 10}},
               Polygon}},
};

// Tip at the middle of the right side, head back to W/3, shaft to the left side. Row 1 up draws
// two lines from near the tip to (W/3 + 1, H - 3); row 7 inner turns at (W - 2, H/2 - 1).
constexpr ShapeGeometry arrowRightShape{
    .region = {RegionForm::Polygon,
               {{W, H / 2},
                {W / 3, 0},
                {W / 3, H / 3},
                {0, H / 3},
                {0, H / 1.5},
                {W / 3, H / 1.5},
                {W / 3, H}}},
    .border = {{Current,
                {{0, H / 1.5 - 1},
                 {0, H / 3},
                 {W / 3, H / 3},
                 {W / 3, 1},
                 {W - 1, H / 2},
                 {W / 3, H - 1},
                 {W / 3, H / 1.5 - 1},
                 {0, H / 1.5 - 1}}}},
    .oneUp =
        {
            {Pen1, {{W - 2, H / 2}, {W / 3 + 1, H - 3}}},
            {Pen1,
             {{W - 3, H / 2}, {W / 3 + 1, H - 3}, {W / 3 + 1, H / 1.5 - 2}, {1, H / 1.5 - 2}}},
            {Pen2, {{0, H / 1.5 - 1}, {0, H / 3}, {W / 3, H / 3}, {W / 3, 1}, {W - 1, H / 2}}},
        },
    .oneDown =
        {
            {Pen1, {{0, H / 1.5 - 1}, {0, H / 3}, {W / 3, H / 3}, {W / 3, 1}, {W - 1, H / 2}}},
            {Pen2,
             {{1, H / 1.5 - 2},
              {1, H / 3 + 1},
              {W / 3 + 1, H / 3 + 1},
              {W / 3 + 1, 3},
              {W - 2, H / 2}}},
        },
    .edgeUp = arrowRightEdge,
    .edgeDown = arrowRightEdge,
    .four =
        {
            {Pen1,
             {{W - 3, H / 2}, {W / 3 + 1, H - 3}, {W / 3 + 1, H / 1.5 - 2}, {0, H / 1.5 - 2}}},
            {Pen2,
             {{1, H / 1.5 - 2},
              {1, H / 3 + 1},
              {W / 3 + 1, H / 3 + 1},
              {W / 3 + 1, 3},
              {W - 3, H / 2}}},
            {Pen2, {{W - 1, H / 2}, {W / 3, H - 1}, {W / 3, H / 1.5 - 1}, {0, H / 1.5 - 1}}},
        },
    .sixDown = {{Pen1,
                 {{2, H / 3 + 2},
                  {2, H / 1.5 - 3},
                  {W / 3 + 2, H / 1.5 - 3},
                  {W / 3 + 2, H - 5},
                  {W - 5, H / 2}}}},
    .sixLit =
        {
            {Pen1, {{1, H / 1.5 - 2}, {1, H / 3}}},
            {Pen2,
             {{2, H / 3 + 1},
              {2, H / 1.5 - 2},
              {W / 3 + 1, H / 1.5 - 2},
              {W / 3 + 1, H - 3},
              {W - 2, H / 2}}},
            {Pen3,
             {{3, H / 1.5 - 3}, {W / 3 + 2, H / 1.5 - 3}, {W / 3 + 2, H - 5}, {W - 3, H / 2}}},
            {Pen4, {{3, H / 3 + 1}, {W / 3 + 1, H / 3 + 1}, {W / 3 + 1, 3}, {W - 3, H / 2}}},
            {Pen5, {{4, H / 3 + 2}, {W / 3 + 2, H / 3 + 2}, {W / 3 + 2, 5}, {W - 4, H / 2}}},
        },
    .sevenInner = {{Pen1,
                    {{1, H / 1.5 - 2},
                     {1, H / 3 + 1},
                     {W / 3 + 1, H / 3 + 1},
                     {W / 3 + 1, 3},
                     {W - 2, H / 2 - 1},
                     {W / 3 + 1, H - 3},
                     {W / 3 + 1, H / 1.5 - 2},
                     {1, H / 1.5 - 2}}}},
    .focus = {{Pen1,
               {{W - 7, H / 2},
                {W / 3 + 4, 9},
                {W / 3 + 4, H / 3 + 4},
                {4, H / 3 + 4},
                {4, H / 1.5 - 5},
                {W / 3 + 4, H / 1.5 - 5},
                {W / 3 + 4, H - 10}},
               Polygon}},
};

// Tip at the bottom centre, head up to H/3, shaft to the top. The border starts at W/1.5 and
// ends at W/1.5 - 1 on row 0; row 7 inner is left open at the top.
constexpr ShapeGeometry arrowDownShape{
    .region = {RegionForm::Polygon,
               {{W / 2, H},
                {0, H / 3},
                {W / 3, H / 3},
                {W / 3, 0},
                {W / 1.5, 0},
                {W / 1.5, H / 3},
                {W, H / 3}}},
    .border = {{Current,
                {{W / 1.5, 0},
                 {W / 3, 0},
                 {W / 3, H / 3},
                 {1, H / 3},
                 {W / 2, H - 1},
                 {W - 1, H / 3},
                 {W / 1.5 - 1, H / 3},
                 {W / 1.5 - 1, 0}}}},
    .oneUp =
        {
            {Pen1,
             {{W / 1.5 - 2, 1}, {W / 1.5 - 2, H / 3 + 1}, {W - 3, H / 3 + 1}, {W / 2, H - 2}}},
            {Pen1, {{W - 3, H / 3 + 1}, {W / 2, H - 3}}},
            {Pen2, {{W / 1.5, 0}, {W / 3, 0}, {W / 3, H / 3}, {1, H / 3}, {W / 2, H - 1}}},
        },
    .oneDown =
        {
            {Pen1, {{W / 1.5, 0}, {W / 3, 0}, {W / 3, H / 3}, {1, H / 3}, {W / 2, H - 1}}},
            {Pen2,
             {{W / 1.5 - 1, 1},
              {W / 3 + 1, 1},
              {W / 3 + 1, H / 3 + 1},
              {3, H / 3 + 1},
              {W / 2, H - 2}}},
        },
    .edgeUp = arrowDownEdge,
    .edgeDown = arrowDownEdge,
    .four =
        {
            {Pen1,
             {{W / 1.5 - 2, 2}, {W / 1.5 - 2, H / 3 + 1}, {W - 3, H / 3 + 1}, {W / 2, H - 3}}},
            {Pen2, {{W / 3 + 1, 1}, {W / 1.5 + 1, 1}}},
            {Pen2, {{W / 3 + 1, 2}, {W / 3 + 1, H / 3 + 1}, {3, H / 3 + 1}, {W / 2, H - 3}}},
            {Pen2, {{W / 1.5 - 1, 2}, {W / 1.5 - 1, H / 3}, {W - 1, H / 3}, {W / 2, H - 1}}},
        },
    .sixDown = {{Pen1,
                 {{W / 3 + 3, 2},
                  {W / 1.5 - 3, 2},
                  {W / 1.5 - 3, H / 3 + 2},
                  {W - 5, H / 3 + 2},
                  {W / 2, H - 4}}}},
    .sixLit =
        {
            {Pen1, {{W / 3 + 1, 1}, {W / 1.5 - 1, 1}}},
            {Pen2,
             {{W / 3 + 1, 1},
              {W / 1.5 - 2, 1},
              {W / 1.5 - 2, H / 3 + 1},
              {W - 3, H / 3 + 1},
              {W / 2, H - 2}}},
            {Pen3,
             {{W / 1.5 - 3, 2}, {W / 1.5 - 3, H / 3 + 2}, {W - 5, H / 3 + 2}, {W / 2, H - 4}}},
            {Pen4, {{W / 3 + 1, 2}, {W / 3 + 1, H / 3 + 1}, {3, H / 3 + 1}, {W / 2, H - 3}}},
            {Pen5, {{W / 3 + 2, 3}, {W / 3 + 2, H / 3 + 2}, {4, H / 3 + 2}, {W / 2, H - 4}}},
        },
    .sevenInner = {{Pen1,
                    {{W / 1.5, 1},
                     {W / 3 + 1, 1},
                     {W / 3 + 1, H / 3 + 1},
                     {3, H / 3 + 1},
                     {W / 2 - 1, H - 2},
                     {W - 3, H / 3 + 1},
                     {W / 1.5 - 2, H / 3 + 1},
                     {W / 1.5 - 2, 1}}}},
    .focus = {{Pen1,
               {{W / 2, H - 7},
                {9, H / 3 + 4},
                {W / 3 + 4, H / 3 + 4},
                {W / 3 + 4, 4},
                {W / 1.5 - 5, 4},
                {W / 1.5 - 5, H / 3 + 4},
                {W - 10, H / 3 + 4}},
               Polygon}},
};

// Compilation fails here if isWellFormed rejects the up arrow. At W = H = 30 its focus row, tagged
// Polygon, is (15, 6), (9, 15), (14, 15), (14, 25), (15, 25), (15, 15), (20, 15), so at that size
// its shaft is one unit wide, and the region's tip (15, 0) sits one row above the border's (15,
// 1).
static_assert(isWellFormed(arrowUpShape));
// At W = H = 30 the left arrow's region corners are (0, 15), (20, 0), (20, 10), (30, 10), (30,
// 20), (20, 20), (20, 30). The border keeps that outline with x = 30 and 20 turned into 29 and 19,
// the tip moved to x = 1 and the head's corners to y = 1 and 29, while the shaft's top stays at y
// = 10.
static_assert(isWellFormed(arrowLeftShape));
// The right arrow's focus row at W = H = 30 is (23, 15), (14, 9), (14, 14), (4, 14), (4, 15), (14,
// 15), (14, 20). Its tip sits seven in from W, while the left arrow's focus tip sits six in from
// 0.
static_assert(isWellFormed(arrowRightShape));
// At W = H = 30 the down arrow's sevenInner reaches its tip at (14, 28), one left of the W/2 that
// its other rows use. Its four row is the only one among these shapes with four polylines.
static_assert(isWellFormed(arrowDownShape));

} // namespace shape_button::outline
