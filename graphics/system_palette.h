#pragma once

#include "common/colour.h"

#include <array>
#include <optional>

namespace graphics {

// The user's colours for the system colour indices 0..30 (0x800000nn names index nn).
// The host supplies one: tests and the default use the fixed classic palette, the program the
// desktop's current palette.
class SystemPalette {
public:
    static constexpr int IndexCount = 31;

    explicit SystemPalette(const std::array<common::Colour, IndexCount>& colours)
        : m_colours(colours) {}

    // The classic grey desktop palette (button face (212, 208, 200), shadow (128, 128, 128),
    // highlight white, dark shadow (64, 64, 64), desktop (58, 110, 165)).
    static const SystemPalette& classic();

    common::Colour colour(int index) const { return m_colours.at(static_cast<std::size_t>(index)); }
    void setColour(int index, common::Colour c) {
        m_colours.at(static_cast<std::size_t>(index)) = c;
    }

    // The colour translation of the platform: a plain 0x00BBGGRR value stands for itself, a
    // system colour 0x800000nn with a known index becomes the palette's colour; anything else
    // (unknown index, other high bytes) fails and gives nothing.
    std::optional<common::Colour> translate(common::Colour value) const;

    // The colour actually drawn for a value: the translation, or the low 24 bits when the
    // translation fails.
    common::Colour resolve(common::Colour value) const;

private:
    std::array<common::Colour, IndexCount> m_colours;
};

} // namespace graphics
