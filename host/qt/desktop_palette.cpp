/*
 * Builds a system palette for the running desktop. It starts from the classic palette and
 * overwrites each index listed in the role table with the colour that Qt's application palette
 * gives for that group and role.
 */
#include "host/qt/desktop_palette.h"

#include <QGuiApplication>
#include <QPalette>

namespace host_qt {
namespace {

// Only red, green and blue are kept; the QColor's alpha is dropped.
common::Colour fromQColor(const QColor& c) {
    return common::rgb(c.red(), c.green(), c.blue());
}

// Links a system-colour index to the Qt colour group and role it is read from. Every entry reads
// the Active group except index 17, which reads Disabled text.
struct RoleOfIndex {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The indices Qt has a role for; the others keep their classic colour.
const RoleOfIndex roles[] = {
    {4, QPalette::Active, QPalette::Window},
    {5, QPalette::Active, QPalette::Base},
    {7, QPalette::Active, QPalette::WindowText},
    {8, QPalette::Active, QPalette::Text},
    {13, QPalette::Active, QPalette::Highlight},
    {14, QPalette::Active, QPalette::HighlightedText},
    {15, QPalette::Active, QPalette::Button},
    {16, QPalette::Active, QPalette::Dark},
    {17, QPalette::Disabled, QPalette::Text},
    {18, QPalette::Active, QPalette::ButtonText},
    {20, QPalette::Active, QPalette::Light},
    {21, QPalette::Active, QPalette::Shadow},
    {22, QPalette::Active, QPalette::Midlight},
    {23, QPalette::Active, QPalette::ToolTipText},
    {24, QPalette::Active, QPalette::ToolTipBase},
};

} // namespace

graphics::SystemPalette desktopPalette() {
    graphics::SystemPalette palette = graphics::SystemPalette::classic();
    // The palette is read once, so every index comes from the same snapshot of the desktop
    // colours.
    const QPalette desktop = QGuiApplication::palette();
    for (const auto& r : roles)
        palette.setColour(r.index, fromQColor(desktop.color(r.group, r.role)));
    return palette;
}

} // namespace host_qt
