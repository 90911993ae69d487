#pragma once

#include <string_view>

namespace engine {

// Fields of a tool line are parted by blanks, spaces or tabs; a reader skips any number of them.
bool isFieldBlank(char c);
void skipBlanks(std::string_view& text);
std::string_view trimmedBlanks(std::string_view text);

// Takes text up to the first character that stop accepts, or to the end.
std::string_view takeUntil(std::string_view& text, bool (*stop)(char));
// Takes text up to the next blank.
std::string_view takeWord(std::string_view& text);

} // namespace engine
