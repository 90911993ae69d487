/*
 * Holds a control's saved values as a list of key/value pairs, searched linearly with ASCII
 * case-insensitive key matching. Typed reads go through find and then convert the stored variant.
 * Numeric reads use asNumber and inRange, which throw PropertyError naming the key, while string,
 * picture and font reads accept fewer kinds. Typed writes go through storeUnlessDefault, so
 * writing a default erases the key through remove instead of storing it through set.
 */
#include "host/property_bag.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

namespace host {
namespace {

// The bag keeps only what differs from the default: a default value removes its key.
template <typename T>
void storeUnlessDefault(PropertyBag& bag, std::string_view key, const T& value,
                        const T& defaultValue) {
    if (value == defaultValue)
        bag.remove(key);
    else
        bag.set(key, value);
}

bool sameKey(std::string_view a, std::string_view b) {
    // The length check comes first, and each byte is cast to unsigned char before tolower, because
    // passing a negative char to tolower is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        // Any non-ASCII unit makes the whole text empty, which parseNumber treats as no number and
        // asNumber as neither true nor false.
        if (c >= 0x80)
            return {};
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string trimmed(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // The reverse search finds the last non-space, and its base() is one past it, so that
    // character is kept. All-space text is already empty after the first erase.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// A whole number written as text: decimal, or hexadecimal as 0x... or &H... (32 bits, kept as
// their two's complement so colours such as 0x8000000F fit).
std::optional<long long> parseNumber(const std::u16string& text) {
    std::string s = trimmed(narrow(text));
    if (s.empty())
        return std::nullopt;
    int base = 10;
    std::string digits = s;
    // The size check demands a digit after the prefix. "0x" alone falls through to decimal, where
    // from_chars stops at the x and the text is rejected.
    if (s.size() > 2 && (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0)) {
        base = 16;
        digits = s.substr(2);
    } else if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
        base = 16;
        digits = s.substr(2);
        // A trailing & after the digits is dropped, so &HFF& reads as 255.
        if (!digits.empty() && digits.back() == '&')
            digits.pop_back();
    }
    long long value = 0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    // from_chars rejects a leading plus, so decimal skips one; a leading minus is still parsed.
    if (base == 10 && first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value, base);
    // Leftover characters such as "12px", or a value beyond long long, make the text non-numeric.
    if (error != std::errc() || end != last)
        return std::nullopt;
    if (base == 16) {
        if (value < 0 || value > 0xFFFFFFFFLL)
            return std::nullopt;
        // Hex is read as an unsigned 32-bit pattern and then reinterpreted as signed. For example,
        // &HFFFFFFFF becomes -1, and &H7FFFFFFF stays 2147483647.
        return static_cast<long long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    }
    return value;
}

// The stored value as a whole number, or a type mismatch at `key`.
long long asNumber(const PropertyValue& value, std::string_view key) {
    // A stored boolean converts by its own numeric value.
    if (const auto* b = std::get_if<common::VbBool>(&value))
        return *b;
    if (const auto* n = std::get_if<std::int32_t>(&value))
        return *n;
    if (const auto* s = std::get_if<std::u16string>(&value)) {
        // Numeric text is tried first. Only text that is not a number is compared, trimmed and
        // lowercased, against true and false.
        if (auto n = parseNumber(*s))
            return *n;
        std::string word = trimmed(narrow(*s));
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (word == "true")
            return -1;
        if (word == "false")
            return 0;
    }
    // Pictures, fonts, and text that is neither a number nor true/false end here.
    throw PropertyError(PropertyError::Kind::TypeMismatch, std::string(key));
}

long long inRange(long long value, long long low, long long high, std::string_view key) {
    if (value < low || value > high)
        throw PropertyError(PropertyError::Kind::Overflow, std::string(key));
    return value;
}

} // namespace

PropertyError::PropertyError(Kind kind, std::string key)
    : std::runtime_error((kind == Kind::TypeMismatch ? "Type mismatch at saved key \""
                                                     : "Overflow at saved key \"") +
                         key + "\""),
      m_kind(kind), m_key(std::move(key)) {}

const PropertyValue* PropertyBag::find(std::string_view key) const {
    for (const auto& [name, value] : m_entries)
        if (sameKey(name, key))
            return &value;
    return nullptr;
}

void PropertyBag::set(std::string_view key, PropertyValue value) {
    for (auto& [name, stored] : m_entries)
        if (sameKey(name, key)) {
            stored = std::move(value);
            return;
        }
    m_entries.emplace_back(std::string(key), std::move(value));
}

void PropertyBag::remove(std::string_view key) {
    // Removes every matching entry, although set never leaves more than one per key.
    std::erase_if(m_entries, [&](const auto& entry) { return sameKey(entry.first, key); });
}

common::VbBool PropertyBag::readBool(std::string_view key, common::VbBool defaultValue) const {
    const PropertyValue* value = find(key);
    if (value == nullptr)
        return defaultValue;
    // Any non-zero result reads as True. For example, "&H10" gives 16, so it reads as True.
    return asNumber(*value, key) != 0 ? common::VbTrue : common::VbFalse;
}

std::int32_t PropertyBag::readLong(std::string_view key, std::int32_t defaultValue) const {
    const PropertyValue* value = find(key);
    if (value == nullptr)
        return defaultValue;
    // Decimal text such as "3000000000" parses into long long and then throws Overflow here
    // instead of wrapping.
    return static_cast<std::int32_t>(inRange(asNumber(*value, key),
                                             std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max(), key));
}

std::int16_t PropertyBag::readInteger(std::string_view key, std::int16_t defaultValue) const {
    const PropertyValue* value = find(key);
    if (value == nullptr)
        return defaultValue;
    // A stored 40000 throws Overflow. So does "&HFFFF": it reads as 65535, because hex is
    // sign-extended only from 32 bits.
    return static_cast<std::int16_t>(inRange(asNumber(*value, key),
                                             std::numeric_limits<std::int16_t>::min(),
                                             std::numeric_limits<std::int16_t>::max(), key));
}

std::u16string PropertyBag::readString(std::string_view key,
                                       const std::u16string& defaultValue) const {
    const PropertyValue* value = find(key);
    if (value == nullptr)
        return defaultValue;
    if (const auto* s = std::get_if<std::u16string>(value))
        return *s;
    if (const auto* b = std::get_if<common::VbBool>(value))
        return *b != 0 ? u"True" : u"False";
    if (const auto* n = std::get_if<std::int32_t>(value)) {
        const std::string digits = std::to_string(*n);
        // Decimal digits are ASCII, so widening each char keeps the text exact.
        return {digits.begin(), digits.end()};
    }
    throw PropertyError(PropertyError::Kind::TypeMismatch, std::string(key));
}

graphics::PicturePtr PropertyBag::readPicture(std::string_view key,
                                              const graphics::PicturePtr& defaultValue) const {
    const PropertyValue* value = find(key);
    if (value == nullptr)
        return defaultValue;
    // Only a stored picture is accepted; a null picture that was stored explicitly comes back as
    // null, not as the default.
    if (const auto* p = std::get_if<graphics::PicturePtr>(value))
        return *p;
    throw PropertyError(PropertyError::Kind::TypeMismatch, std::string(key));
}

graphics::Font PropertyBag::readFont(std::string_view key,
                                     const graphics::Font& defaultValue) const {
    const PropertyValue* value = find(key);
    if (value == nullptr)
        return defaultValue;
    if (const auto* f = std::get_if<graphics::Font>(value))
        return *f;
    throw PropertyError(PropertyError::Kind::TypeMismatch, std::string(key));
}

void PropertyBag::writeBool(std::string_view key, common::VbBool value,
                            common::VbBool defaultValue) {
    storeUnlessDefault(*this, key, value, defaultValue);
}

void PropertyBag::writeLong(std::string_view key, std::int32_t value, std::int32_t defaultValue) {
    storeUnlessDefault(*this, key, value, defaultValue);
}

void PropertyBag::writeInteger(std::string_view key, std::int16_t value,
                               std::int16_t defaultValue) {
    // The value widens and is stored as an int32 entry, which readInteger later range-checks back
    // to 16 bits.
    writeLong(key, value, defaultValue);
}

void PropertyBag::writeString(std::string_view key, const std::u16string& value,
                              const std::u16string& defaultValue) {
    storeUnlessDefault(*this, key, value, defaultValue);
}

void PropertyBag::writePicture(std::string_view key, const graphics::PicturePtr& value,
                               const graphics::PicturePtr& defaultValue) {
    storeUnlessDefault(*this, key, value, defaultValue);
}

void PropertyBag::writeFont(std::string_view key, const graphics::Font& value,
                            const graphics::Font& defaultValue) {
    storeUnlessDefault(*this, key, value, defaultValue);
}

} // namespace host
