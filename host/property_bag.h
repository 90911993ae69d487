#pragma once

#include "common/colour.h"
#include "common/vb_bool.h"
#include "graphics/font.h"
#include "graphics/picture.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace host {

// One saved value: a 16-bit boolean, a 32-bit integer, a string, a picture or a font.
using PropertyValue = std::variant<common::VbBool, std::int32_t, std::u16string,
                                   graphics::PicturePtr, graphics::Font>;

// A saved value that cannot become the kind asked for (error 13, type mismatch) or does not fit
// it (error 6, overflow). Names the key at which reading or writing stopped.
class PropertyError : public std::runtime_error {
public:
    enum class Kind { TypeMismatch = 13, Overflow = 6 };
    PropertyError(Kind kind, std::string key);
    Kind kind() const { return m_kind; }
    int number() const { return static_cast<int>(m_kind); }
    const std::string& key() const { return m_key; }

private:
    Kind m_kind;
    std::string m_key;
};

// The saved state of one control: named values, keys matched without regard to case (ASCII).
// Reading a missing key gives the default; writing a value equal to its default stores nothing
// (and drops an entry of that key). Conversions follow the platform's: numbers and booleans
// convert into each other (non-zero is True, True is -1), text that holds a whole number
// converts to a number, numbers to text; anything else is a type mismatch at that key.
class PropertyBag {
public:
    common::VbBool readBool(std::string_view key, common::VbBool defaultValue) const;
    std::int32_t readLong(std::string_view key, std::int32_t defaultValue) const;
    // 16-bit integer (MousePointer); a value outside -32768..32767 is an overflow.
    std::int16_t readInteger(std::string_view key, std::int16_t defaultValue) const;
    common::Colour readColour(std::string_view key, common::Colour defaultValue) const {
        return static_cast<common::Colour>(readLong(key, static_cast<std::int32_t>(defaultValue)));
    }
    std::u16string readString(std::string_view key, const std::u16string& defaultValue) const;
    graphics::PicturePtr readPicture(std::string_view key,
                                     const graphics::PicturePtr& defaultValue) const;
    graphics::Font readFont(std::string_view key, const graphics::Font& defaultValue) const;

    void writeBool(std::string_view key, common::VbBool value, common::VbBool defaultValue);
    void writeLong(std::string_view key, std::int32_t value, std::int32_t defaultValue);
    void writeInteger(std::string_view key, std::int16_t value, std::int16_t defaultValue);
    void writeColour(std::string_view key, common::Colour value, common::Colour defaultValue) {
        writeLong(key, static_cast<std::int32_t>(value), static_cast<std::int32_t>(defaultValue));
    }
    void writeString(std::string_view key, const std::u16string& value,
                     const std::u16string& defaultValue);
    // Pictures are equal when they are the same object or both none.
    void writePicture(std::string_view key, const graphics::PicturePtr& value,
                      const graphics::PicturePtr& defaultValue);
    void writeFont(std::string_view key, const graphics::Font& value,
                   const graphics::Font& defaultValue);

    // Raw access for the window definition: the stored value of a key, or null.
    const PropertyValue* find(std::string_view key) const;
    // Stores a value as it is (replacing an entry of the same key, keeping its position).
    void set(std::string_view key, PropertyValue value);
    void remove(std::string_view key);
    // Entries in the order they were first stored, keys as first written.
    const std::vector<std::pair<std::string, PropertyValue>>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }

private:
    std::vector<std::pair<std::string, PropertyValue>> m_entries;
};

} // namespace host
