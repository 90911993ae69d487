#pragma once

#include "controls/shape_button/outline/coordinate_expr.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace shape_button::outline {

// Which pen of the chosen edge row a stroke uses. Two-pen rows call Pen1 the first pen and
// Pen2 the second; the lit row of style 6 uses all five. Current keeps the pen as it is (the
// border pen the caller set).
enum class Pen : std::uint8_t { Current, Pen1, Pen2, Pen3, Pen4, Pen5 };

enum class Draw : std::uint8_t {
    Polyline,   // move to the first point, then a line to each following one
    RoundRect,  // outline of RR(l, t, r, b, e): points (l, t), (r, b)
    Arc,        // A(l, t, r, b; xs, ys; xe, ye): points (l, t), (r, b), (xs, ys), (xe, ye)
    Polygon,    // closed outline through the points, written into FocusPoints
    BlackPixel, // the one point set to black
};

// The lit row of style 6 is drawn with the warm pens (hover) or the cool pens (focus); a few
// strokes belong to one of the two only.
enum class Palette : std::uint8_t { Any, Warm, Cool };

struct Stroke {
    Pen pen;
    std::initializer_list<PointExpr> points;
    Draw draw = Draw::Polyline;
    int ellipse = 0; // corner ellipse of a RoundRect
    Palette palette = Palette::Any;
};

// Strokes drawn one after the other; an empty row draws nothing. The lists are only ever
// written inside constexpr tables at namespace scope, so the arrays behind them are static
// (a list that would dangle does not compile there).
using Row = std::initializer_list<Stroke>;

enum class RegionForm : std::uint8_t {
    None,      // the whole rectangle: any window region is removed
    RoundRect, // corners (0, 0), (W, H) with a corner ellipse
    Polygon,   // winding fill over the points, written into ShapePoints
};

struct RegionShape {
    RegionForm form;
    std::initializer_list<PointExpr> points = {};
    int ellipse = 0;
};

// The diamond's pass over every other row after its focus polygon: pixels between first and
// last (inclusive, rows stepping by two) that hold the pen colour turn black.
struct DotPass {
    bool enabled = false;
    PointExpr first{0, 0};
    PointExpr last{0, 0};
};

// The edge rows a ButtonStyle and state can choose (the state table picks one).
enum class EdgeRow : std::uint8_t {
    Nothing,
    OneUp,
    OneDown,
    EdgeUp,
    EdgeDown,
    Four,
    SixDown,
    SixLit,
    SevenInner,
};

// One shape's whole outline, as data: the scheme draws any of them the same way.
struct ShapeGeometry {
    RegionShape region;
    Row border;
    Row beforeEdges = {}; // in the border pen, when ButtonStyleColors is not 0
    Row oneUp;
    Row oneDown;
    Row edgeUp;
    Row edgeDown;
    Row four;
    Row sixDown;
    Row sixLit;
    Row sevenInner;
    Row focus;
    DotPass afterFocus = {};

    const Row& edgeRow(EdgeRow row) const {
        switch (row) {
        case EdgeRow::OneUp:
            return oneUp;
        case EdgeRow::OneDown:
            return oneDown;
        case EdgeRow::EdgeUp:
            return edgeUp;
        case EdgeRow::EdgeDown:
            return edgeDown;
        case EdgeRow::Four:
            return four;
        case EdgeRow::SixDown:
            return sixDown;
        case EdgeRow::SixLit:
            return sixLit;
        case EdgeRow::SevenInner:
            return sevenInner;
        case EdgeRow::Nothing:
            break;
        }
        return nothingRow;
    }

private:
    static constexpr Row nothingRow = {};
};

// The longest polyline of the tables, and the size of ShapePoints and FocusPoints.
inline constexpr std::size_t MaxPolylinePoints = 8;
inline constexpr std::size_t MaxPolygonPoints = 7;

// Checked at compile time for every table: each stroke has as many points as its kind takes
// and fits the fixed point lists, so painting never allocates a list.
constexpr bool isWellFormed(const Row& row) {
    for (const Stroke& stroke : row) {
        const std::size_t n = stroke.points.size();
        const bool fits = stroke.draw == Draw::Polyline    ? n >= 2 && n <= MaxPolylinePoints
                          : stroke.draw == Draw::RoundRect ? n == 2 && stroke.ellipse > 0
                          : stroke.draw == Draw::Arc       ? n == 4
                          : stroke.draw == Draw::Polygon   ? n >= 3 && n <= MaxPolygonPoints
                                                           : n == 1;
        if (!fits)
            return false;
    }
    return true;
}

constexpr bool isWellFormed(const ShapeGeometry& shape) {
    const std::size_t n = shape.region.points.size();
    const bool regionFits = shape.region.form == RegionForm::None ? n == 0
                            : shape.region.form == RegionForm::RoundRect
                                ? n == 2
                                : n >= 3 && n <= MaxPolygonPoints;
    return regionFits && isWellFormed(shape.border) && isWellFormed(shape.beforeEdges) &&
           isWellFormed(shape.oneUp) && isWellFormed(shape.oneDown) && isWellFormed(shape.edgeUp) &&
           isWellFormed(shape.edgeDown) && isWellFormed(shape.four) &&
           isWellFormed(shape.sixDown) && isWellFormed(shape.sixLit) &&
           isWellFormed(shape.sevenInner) && isWellFormed(shape.focus);
}

} // namespace shape_button::outline
