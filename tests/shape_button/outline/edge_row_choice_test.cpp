#include "outline_canvas.h"

#include <set>
#include <sstream>
#include <string>

namespace outline_test {
namespace {

struct State {
    const char* name;
    bool pressed = false;
    bool hovering = false;
    bool hasFocus = false;
    bool enabled = true;
};

const State states[] = {
    {"normal"},
    {"hovering", false, true},
    {"pressed", true, true},
    {"focused", false, false, true},
    {"hovering_focused", false, true, true},
    {"pressed_focused", true, false, true},
    {"disabled_focused", false, false, true, false},
};

// The colours a repaint leaves, by the state table of the edge rows: the border pen, the pens
// of the chosen row, the focus grey where a focus outline is drawn, and black where the
// diamond dots its focus polygon or marks its top corner in style 6.
std::set<Colour> expectedColours(std::int32_t shape, std::int32_t style, const State& s) {
    std::set<Colour> colours{BorderPen};
    const bool diamond = shape == 2;
    switch (style) {
    case 1:
        colours.merge(s.pressed ? std::set<Colour>{DarkShadow, Shadow}
                                : std::set<Colour>{Shadow, Highlight});
        break;
    case 2:
        colours.insert(s.pressed ? DarkShadow : Highlight);
        break;
    case 3:
        if (s.pressed)
            colours.insert(DarkShadow);
        else if (s.hovering)
            colours.insert(Highlight);
        break;
    case 4:
        if (s.enabled)
            colours.merge(std::set<Colour>{Shadow, Highlight});
        break;
    case 6:
        if (s.pressed)
            colours.insert(Highlight);
        else if (s.hovering || s.hasFocus) {
            const Colour(&pens)[5] = s.hovering ? Warm : Cool;
            // The down arrow's pen 1 line lies wholly under the first line of its pen 2.
            colours.insert(std::begin(pens) + (shape == 10 ? 1 : 0), std::end(pens));
        }
        if (diamond && (s.pressed || s.hovering || s.hasFocus))
            colours.insert(Black);
        break;
    case 7:
        // Focused and not pressed, the white row is drawn over in 0xFECC04.
        colours.insert(s.pressed ? 0xCFB073u : s.hasFocus ? 0xFECC04u : 0xFFFFFFu);
        break;
    default:
        break;
    }
    if (s.hasFocus && style != 4 && style != 6 && style != 7) {
        colours.insert(FocusGrey);
        if (diamond)
            colours.insert(Black);
    }
    return colours;
}

std::set<Colour> drawnColours(const graphics::Surface& surface) {
    std::set<Colour> colours;
    for (const std::uint32_t pixel : surface.pixels())
        if (pixel != Background)
            colours.insert(pixel);
    return colours;
}

std::string describe(const std::set<Colour>& colours) {
    std::ostringstream out;
    out << std::hex;
    for (const Colour c : colours)
        out << " 0x" << c;
    return out.str();
}

// Every shape, style (including values without a meaning) and state: the right row is chosen,
// seen by which pens appear.
TEST(EdgeRowChoice, EveryShapeStyleAndStateShowsThePensOfItsRow) {
    for (std::int32_t shape = 0; shape <= 10; ++shape)
        for (std::int32_t style = -1; style <= 9; ++style)
            for (const State& s : states) {
                OutlineCanvas canvas(25, 25);
                canvas.draw(Look{.shape = shape,
                                 .style = style,
                                 .styleColors = 1,
                                 .focusRect = true,
                                 .pressed = s.pressed,
                                 .hovering = s.hovering,
                                 .hasFocus = s.hasFocus,
                                 .enabled = s.enabled});
                const std::set<Colour> expected = expectedColours(shape, style, s);
                const std::set<Colour> drawn = drawnColours(canvas.surface());
                EXPECT_EQ(drawn, expected)
                    << "shape " << shape << " style " << style << " " << s.name
                    << "\n  drawn:   " << describe(drawn) << "\n  expected:" << describe(expected);
            }
}

} // namespace
} // namespace outline_test
