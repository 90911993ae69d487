#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text from the tool made safe to show in one line of the window: every control character and
// every byte that is not part of valid UTF-8 becomes U+FFFD, and text longer than
// maxCharacters is cut there and ends in an ellipsis.
std::string displayText(std::string_view text, std::size_t maxCharacters);

} // namespace engine
