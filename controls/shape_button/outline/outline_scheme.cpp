/*
 * Draws one shape's outline from its geometry table: window region, border, extra strokes, the
 * edge row the state table picks, then the focus outline and dot pass. RowPainter evaluates each
 * stroke's point expressions against the surface size and switches the fore colour per stroke. All
 * steps share that fore colour, so order matters: Pen::Current strokes and the dot pass use
 * whatever pen the previous step left.
 */
#include "controls/shape_button/outline/outline_scheme.h"

#include "controls/shape_button/outline/edge_rules.h"
#include "graphics/region.h"

#include <optional>
#include <span>

namespace shape_button::outline {

namespace {

using Pens = std::array<common::Colour, 5>;

constexpr common::Colour Black = 0x000000;

// Evaluates a stroke's points into `out` (which the table checks have made large enough).
template <std::size_t N>
std::span<const graphics::Point> evaluate(std::initializer_list<PointExpr> points, double W,
                                          double H, std::array<graphics::Point, N>& out) {
    // There is no bound check here; the static_asserts on every table keep the point count within
    // N.
    std::size_t n = 0;
    for (const PointExpr& p : points)
        out[n++] = {p.x.evaluate(W, H), p.y.evaluate(W, H)};
    return {out.data(), n};
}

class RowPainter {
public:
    RowPainter(const PaintState& state, PointList& focusPoints)
        : m_state(state), m_surface(state.surface), m_focusPoints(focusPoints) {}

    void draw(const Row& row, const Pens& pens = {}, Palette palette = Palette::Any) {
        for (const Stroke& stroke : row) {
            // A Warm or Cool stroke is skipped unless the rule's palette matches; calls with the
            // default Any palette skip every tagged stroke.
            if (stroke.palette != Palette::Any && stroke.palette != palette)
                continue;
            if (stroke.pen != Pen::Current)
                m_surface.setForeColor(pens[static_cast<std::size_t>(stroke.pen) - 1]);
            drawStroke(stroke);
        }
    }

private:
    void drawStroke(const Stroke& stroke) {
        if (stroke.draw == Draw::Polygon) {
            // Polygon strokes evaluate straight into the caller's focus list, so it keeps the last
            // focus polygon for focusPoints().
            m_surface.polygon(evaluate(stroke.points, m_state.W, m_state.H, m_focusPoints));
            return;
        }
        // RoundRect, Arc and BlackPixel read only the first 2, 4 or 1 entries, which isWellFormed
        // guarantees were written.
        std::array<graphics::Point, MaxPolylinePoints> buffer;
        const auto p = evaluate(stroke.points, m_state.W, m_state.H, buffer);
        switch (stroke.draw) {
        case Draw::Polyline:
            m_surface.polyline(p);
            break;
        case Draw::RoundRect:
            m_surface.roundRect(p[0].x, p[0].y, p[1].x, p[1].y, stroke.ellipse, stroke.ellipse);
            break;
        case Draw::Arc:
            m_surface.arc(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
            break;
        case Draw::BlackPixel:
            m_surface.setPixel(p[0].x, p[0].y, Black);
            break;
        case Draw::Polygon:
            break;
        }
    }

    const PaintState& m_state;
    graphics::Surface& m_surface;
    PointList& m_focusPoints;
};

// The window owns the region from here on; one it refuses is simply dropped.
void setWindowRegion(const RegionShape& region, const PaintState& state, PointList& shapePoints) {
    switch (region.form) {
    case RegionForm::None:
        // Removes any region left by an earlier repaint.
        state.host.setWindowRegion(std::nullopt, false);
        return;
    case RegionForm::RoundRect: {
        std::array<graphics::Point, 2> corners;
        const auto c = evaluate(region.points, state.W, state.H, corners);
        state.host.setWindowRegion(graphics::Region::roundRect(c[0].x, c[0].y, c[1].x, c[1].y,
                                                               region.ellipse, region.ellipse),
                                   true);
        return;
    }
    case RegionForm::Polygon:
        state.host.setWindowRegion(
            graphics::Region::polygon(evaluate(region.points, state.W, state.H, shapePoints)),
            true);
        return;
    }
}

// Every pixel of the scanned rows that holds the pen colour exactly turns black.
void dotPass(const DotPass& pass, const PaintState& state) {
    graphics::Surface& surface = state.surface;
    const int left = pass.first.x.evaluate(state.W, state.H);
    const int top = pass.first.y.evaluate(state.W, state.H);
    const int right = pass.last.x.evaluate(state.W, state.H);
    const int bottom = pass.last.y.evaluate(state.W, state.H);
    // Diamond with W = 40, H = 30: columns 2 to 38, rows 1, 3, ..., 29.
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; y += 2) {
            // After the focus row the fore colour is FocusOutlineColour, so only pixels of exactly
            // that colour blacken.
            if (surface.pixel(x, y) == surface.foreColor())
                surface.setPixel(x, y, Black);
        }
    }
}

} // namespace

void drawShapeOutline(const ShapeGeometry& shape, const PaintState& state, PointList& shapePoints,
                      PointList& focusPoints) {
    RowPainter painter(state, focusPoints);
    const bool focusShown = state.FocusRect && state.HasFocus;

    setWindowRegion(shape.region, state, shapePoints);
    painter.draw(shape.border);
    if (state.ButtonStyleColors != 0)
        painter.draw(shape.beforeEdges);

    const EdgeConditions conditions{state.IsPressed, state.IsHovering, state.Enabled, focusShown};
    if (const EdgeRule* rule = chooseEdgeRule(state.ButtonStyle, conditions)) {
        const Row& row = shape.edgeRow(rule->row);
        painter.draw(row, rule->pens, rule->palette);
        // The repeat pass uses the Any palette, so Warm or Cool strokes are skipped there.
        if (rule->focusRepeat && focusShown)
            painter.draw(row, {*rule->focusRepeat});
    }

    if (drawsFocusOutline(state.ButtonStyle) && focusShown) {
        // Leaves FocusOutlineColour as the fore colour, which the dot pass and the caller's
        // FocusDots use.
        painter.draw(shape.focus, {FocusOutlineColour});
        if (shape.afterFocus.enabled)
            dotPass(shape.afterFocus, state);
    }
}

} // namespace shape_button::outline
