/*
 * Holds the state table that picks, for a ButtonStyle and the button's conditions, which edge row
 * of a shape to draw and with which pens, and the test for whether a style draws the shared focus
 * outline. chooseEdgeRule walks the table in order and returns a pointer into the static table, so
 * the caller reads row, pens, palette and focus repeat straight from the matching line.
 */
#include "controls/shape_button/outline/edge_rules.h"

namespace shape_button::outline {

namespace {

using namespace common::syscolour;
using enum When;
using enum EdgeRow;

// Pen1 to Pen5 of style 6's lit row while hovering; strokes tagged Palette::Warm are drawn only on
// this pass.
constexpr std::array<common::Colour, 5> warmPens = {0x109ADC, 0x31B2F0, 0x90D6F7, 0xCEF3FF,
                                                    0x8CDBFF};
constexpr std::array<common::Colour, 5> coolPens = {0xD98D59, 0xE2A981, 0xF0D1B5, 0xF7D7BD,
                                                    0xFFE7CE};

constexpr common::Colour Style7Pressed = 0xCFB073;
constexpr common::Colour Style7Up = 0xFFFFFF;
constexpr common::Colour Style7Focus = 0xFECC04;

// Read top to bottom; the first line whose style and condition hold decides. A style without
// a matching line draws nothing.
constexpr EdgeRule edgeRules[] = {
    {1, Pressed, OneDown, {DarkShadow3D, ButtonShadow}},
    {1, Always, OneUp, {ButtonShadow, ButtonHighlight}},
    {2, Pressed, EdgeDown, {DarkShadow3D}},
    {2, Always, EdgeUp, {ButtonHighlight}},
    {3, Pressed, EdgeDown, {DarkShadow3D}},
    {3, Hovering, EdgeUp, {ButtonHighlight}},
    {3, Always, Nothing},
    {4, Enabled, Four, {ButtonShadow, ButtonHighlight}},
    {4, Always, Nothing},
    {5, Always, Nothing},
    {6, Pressed, SixDown, {ButtonHighlight}},
    {6, Hovering, SixLit, warmPens, Palette::Warm},
    {6, FocusShown, SixLit, coolPens, Palette::Cool},
    {6, Always, Nothing},
    {7, Pressed, SevenInner, {Style7Pressed}},
    {7, Always, SevenInner, {Style7Up}, Palette::Any, Style7Focus},
};

bool holds(When when, const EdgeConditions& c) {
    switch (when) {
    case Always:
        return true;
    case Pressed:
        return c.pressed;
    case Hovering:
        return c.hovering;
    case Enabled:
        return c.enabled;
    case FocusShown:
        return c.focusShown;
    }
    return false;
}

} // namespace

// Style 1, pressed and hovering: its Pressed line comes first, so OneDown wins. Style 5 matches
// its Nothing line and gets a rule whose row draws no strokes, not nullptr.
const EdgeRule* chooseEdgeRule(std::int32_t buttonStyle, const EdgeConditions& conditions) {
    for (const EdgeRule& rule : edgeRules) {
        if (rule.style == buttonStyle && holds(rule.when, conditions))
            return &rule;
    }
    return nullptr;
}

// Every other value, including styles the table lacks, gets the focus outline.
bool drawsFocusOutline(std::int32_t buttonStyle) {
    return buttonStyle != 4 && buttonStyle != 6 && buttonStyle != 7;
}

} // namespace shape_button::outline
