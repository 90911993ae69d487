/*
 * Initialises, restores and saves the button's state by visiting each row of SavedKeys in order
 * and dispatching on the row's type at compile time. Member rows go through the overloaded
 * readValue/writeValue helpers to the property bag call of their kind. The four host rows work on
 * the control's enabled state, font, mouse icon and pointer. initProperties also sets the starting
 * size and repaints, while readProperties and writeProperties only transfer values.
 */
#include "controls/shape_button/core/saved_keys.h"
#include "controls/shape_button/core/shape_button.h"

#include <type_traits>

// Initialising, reading and writing walk the one table of saved keys. A failing key ends the
// operation there: the keys before it are done, the ones after are not.

namespace shape_button {

namespace {

// The overloads on the default's type send each member to the bag call of its kind: readLong,
// readColour, readBool, readString or readPicture.
std::int32_t readValue(const host::PropertyBag& bag, std::string_view key, std::int32_t def) {
    return bag.readLong(key, def);
}
common::Colour readValue(const host::PropertyBag& bag, std::string_view key, common::Colour def) {
    return bag.readColour(key, def);
}
common::VbBool readValue(const host::PropertyBag& bag, std::string_view key, common::VbBool def) {
    return bag.readBool(key, def);
}
std::u16string readValue(const host::PropertyBag& bag, std::string_view key,
                         const std::u16string& def) {
    return bag.readString(key, def);
}
graphics::PicturePtr readValue(const host::PropertyBag& bag, std::string_view key,
                               const graphics::PicturePtr& def) {
    return bag.readPicture(key, def);
}

void writeValue(host::PropertyBag& bag, std::string_view key, std::int32_t value,
                std::int32_t def) {
    bag.writeLong(key, value, def);
}
void writeValue(host::PropertyBag& bag, std::string_view key, common::Colour value,
                common::Colour def) {
    bag.writeColour(key, value, def);
}
void writeValue(host::PropertyBag& bag, std::string_view key, common::VbBool value,
                common::VbBool def) {
    bag.writeBool(key, value, def);
}
void writeValue(host::PropertyBag& bag, std::string_view key, const std::u16string& value,
                const std::u16string& def) {
    bag.writeString(key, value, def);
}
void writeValue(host::PropertyBag& bag, std::string_view key, const graphics::PicturePtr& value,
                const graphics::PicturePtr& def) {
    bag.writePicture(key, value, def);
}

// Shorthand for the exact-type tests in the if constexpr chains below; only the matching branch is
// instantiated for each row type.
template <typename Row, typename Kind> constexpr bool is = std::is_same_v<Row, Kind>;

} // namespace

template <typename Row> void ShapeButton::initialise(const Row& row) {
    if constexpr (is<Row, EnabledKey>) {
        m_host.setEnabled(row.byDefault != common::VbFalse);
    } else if constexpr (is<Row, FontKey>) {
        // Only the face changes; size and style stay the host's.
        graphics::Font font = m_host.font();
        font.name = u"Tahoma";
        m_host.setFont(font);
    } else if constexpr (is<Row, MouseIconKey> || is<Row, MousePointerKey>) {
        // Left as the host has them.
    } else if constexpr (is<Row, MemberKey<std::u16string>>) {
        // This is a separate branch because only a string member can take the display name;
        // Untouched rows, such as the three border colours, keep what they hold.
        if (row.initial == Initial::DisplayName)
            m_props.*row.member = m_host.ambientDisplayName();
        else if (row.initial == Initial::Default)
            m_props.*row.member = row.byDefault;
    } else if (row.initial == Initial::Default) {
        // Integer, colour, boolean and picture rows end here; their Default rows take the table's
        // value.
        m_props.*row.member = row.byDefault;
    }
}

// Font and MouseIcon go through the control's own setters rather than the host; Font falls back to
// the ambient font, not the Tahoma face that initialising sets.
template <typename Row> void ShapeButton::restore(const Row& row, const host::PropertyBag& bag) {
    if constexpr (is<Row, EnabledKey>)
        m_host.setEnabled(bag.readBool(row.key, row.byDefault) != common::VbFalse);
    else if constexpr (is<Row, FontKey>)
        setFont(bag.readFont(row.key, m_host.ambientFont()));
    else if constexpr (is<Row, MouseIconKey>)
        setMouseIcon(bag.readPicture(row.key, nullptr));
    else if constexpr (is<Row, MousePointerKey>)
        m_host.setMousePointer(bag.readInteger(row.key, row.byDefault));
    else
        m_props.*row.member = readValue(bag, row.key, row.byDefault);
}

// Font is written against the ambient font as its default, so a font equal to the container's is
// left out.
template <typename Row> void ShapeButton::save(const Row& row, host::PropertyBag& bag) const {
    if constexpr (is<Row, EnabledKey>)
        bag.writeBool(row.key, common::toVbBool(m_host.enabled()), row.byDefault);
    else if constexpr (is<Row, FontKey>)
        bag.writeFont(row.key, m_host.font(), m_host.ambientFont());
    else if constexpr (is<Row, MouseIconKey>)
        bag.writePicture(row.key, m_host.mouseIcon(), nullptr);
    else if constexpr (is<Row, MousePointerKey>)
        bag.writeInteger(row.key, m_host.mousePointer(), row.byDefault);
    else
        writeValue(bag, row.key, m_props.*row.member, row.byDefault);
}

void ShapeButton::initProperties() {
    // The size change may repaint before the members below are set.
    m_host.setWidth(1200);
    m_host.setHeight(500);
    forEachSavedKey([this](const auto& row) { initialise(row); });
    Paint();
}

void ShapeButton::readProperties(const host::PropertyBag& bag) {
    // Restoring does not repaint, so the members read here show only at the next Paint.
    forEachSavedKey([&](const auto& row) { restore(row, bag); });
}

void ShapeButton::writeProperties(host::PropertyBag& bag) {
    // save is const, so writing the state leaves the members as they are.
    forEachSavedKey([&](const auto& row) { save(row, bag); });
}

} // namespace shape_button
