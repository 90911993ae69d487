/*
 * Paints the background and the button style's own fill through one shared GradientPair. The
 * caller loads the pair's vertex colours first, and the style step may overwrite them. The
 * background step reads ButtonStyleColors to choose transparent, solid or gradient. The style step
 * then rewrites the border colours and, unless the button is transparent, reloads the pair and
 * fills over the background. Span coordinates are rounded to pixels only here, one span at a time.
 */
#include "controls/shape_button/render/fills.h"

#include "common/rounding.h"
#include "controls/shape_button/button_enums.h"
#include "controls/shape_button/render/fill_plan.h"

namespace shape_button {

namespace {

using common::roundHalfEven;

void setVertexColour(graphics::GradientVertex& v, ColourChannels channels) {
    v.red = graphics::vertexChannel(channels.red);
    v.green = graphics::vertexChannel(channels.green);
    v.blue = graphics::vertexChannel(channels.blue);
    v.alpha = 0;
}

void runPlan(graphics::Surface& surface, graphics::GradientPair& pair, const FillPlan& plan) {
    for (int i = 0; i < plan.count; ++i) {
        const GradientSpan& s = plan.spans[static_cast<std::size_t>(i)];
        // Only the coordinates change between spans. Both vertices keep the colours loaded before
        // the plan ran, so every span of a plan blends the same two colours.
        pair.vertices[0].x = roundHalfEven(s.x0);
        pair.vertices[0].y = roundHalfEven(s.y0);
        pair.vertices[1].x = roundHalfEven(s.x1);
        pair.vertices[1].y = roundHalfEven(s.y1);
        surface.gradientFill(pair, s.mode);
    }
}

FillPlan styleFillPlan(const PaintContext& c) {
    // Styles 7 and 8 have plans that depend on the shape; any other style that reaches here uses
    // the plain vertical plan.
    switch (c.props.ButtonStyle) {
    case 7:
        return glassFillPlan(c.props.ButtonShape, c.W, c.H);
    case 8:
        return gelFillPlan(c.props.ButtonShape, c.W, c.H);
    default:
        return plainStyleFillPlan(c.W, c.H);
    }
}

} // namespace

void fillBackground(PaintContext& c, graphics::GradientPair& pair) {
    const std::int32_t fill = c.props.ButtonStyleColors;
    if (fill == FillTransparent) {
        // The cleared surface keeps its BackColor, which becomes the transparent colour.
        c.host.setBackStyle(host::BackStyleTransparent);
        return;
    }
    // Values outside solid..horizontal-edges return before BackStyle is touched, so the host keeps
    // its previous BackStyle.
    if (fill < FillSolid || fill > GradientHorizontalEdges)
        return;
    c.host.setBackStyle(host::BackStyleOpaque);
    if (fill == FillSolid) {
        // Solid picks its colour by state, pressed before hovering, and paints it by clearing to
        // it. That colour stays the surface's BackColor, which paintButton later reads as the mask
        // colour.
        const common::Colour colour = c.state == VisualState::Pressed    ? c.props.BackColorPressed
                                      : c.state == VisualState::Hovering ? c.props.BackColorHover
                                                                         : c.props.BackColor;
        c.surface.setBackColor(colour);
        c.surface.clear();
        return;
    }
    runPlan(c.surface, pair, backgroundFillPlan(fill, c.W, c.H));
}

void applyButtonStyle(PaintContext& c, graphics::GradientPair& pair) {
    ButtonProperties& p = c.props;
    const BackColours back{p.BackColor, p.BackColorHover, p.BackColorPressed};
    // Border colours are written whenever the style supplies them, even on a transparent button,
    // so the outline pen still follows the style.
    if (const auto borders = styleBorderColours(p.ButtonStyle, back)) {
        p.BorderColor = borders->BorderColor;
        p.BorderColorHover = borders->BorderColorHover;
        p.BorderColorPressed = borders->BorderColorPressed;
    }
    if (p.ButtonStyleColors == FillTransparent)
        return;
    const auto colours = styleFillColours(p.ButtonStyle, c.state, c.enabled, back);
    // A style without fill colours leaves the background fill as it is.
    if (!colours)
        return;
    // When an override is present, it replaces only BorderColor, the pen outlinePen uses in the
    // Normal state.
    if (colours->disabledBorder)
        p.BorderColor = *colours->disabledBorder;
    // This overwrites the background colours in the caller's pair.
    setVertexColour(pair.vertices[0], c.split(colours->vertex0));
    setVertexColour(pair.vertices[1], c.split(colours->vertex1));
    runPlan(c.surface, pair, styleFillPlan(c));
}

} // namespace shape_button
