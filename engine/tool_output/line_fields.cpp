/*
 * Small helpers for reading blank-separated fields. The functions that take a string_view by
 * reference consume what they read by moving the view's start, so a parser calls them one after
 * another on the same view.
 */
#include "engine/tool_output/line_fields.h"

#include <cstddef>

namespace engine {

bool isFieldBlank(char c) {
    return c == ' ' || c == '\t';
}

void skipBlanks(std::string_view& text) {
    while (!text.empty() && isFieldBlank(text.front()))
        text.remove_prefix(1);
}

std::string_view trimmedBlanks(std::string_view text) {
    skipBlanks(text);
    while (!text.empty() && isFieldBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The stopping character stays in text; with none, the whole rest is taken and text is left empty.
std::string_view takeUntil(std::string_view& text, bool (*stop)(char)) {
    std::size_t length = 0;
    while (length < text.size() && !stop(text[length]))
        ++length;
    const std::string_view taken = text.substr(0, length);
    text.remove_prefix(length);
    return taken;
}

std::string_view takeWord(std::string_view& text) {
    return takeUntil(text, isFieldBlank);
}

} // namespace engine
