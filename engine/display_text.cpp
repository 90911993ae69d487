/*
 * Copies text one character at a time, decoding the UTF-8 sequence at its front; an invalid
 * sequence or a control character is written as Replacement, any other as its own bytes, and
 * Ellipsis follows a cut.
 */
#include "engine/display_text.h"

#include "common/utf8_sequence.h"

namespace engine {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

bool isControl(char32_t value) {
    return value < 0x20 || (value >= 0x7F && value <= 0x9F);
}

} // namespace

std::string displayText(std::string_view text, std::size_t maxCharacters) {
    std::string shown;
    std::size_t characters = 0;
    while (!text.empty()) {
        // Checked before decoding, so text of exactly maxCharacters characters gets no ellipsis.
        if (characters == maxCharacters) {
            shown += Ellipsis;
            break;
        }
        const common::Utf8Sequence sequence = common::utf8SequenceAt(text, 0);
        if (!sequence.valid || isControl(sequence.value))
            shown += Replacement;
        else
            shown += text.substr(0, sequence.length);
        text.remove_prefix(sequence.length);
        ++characters;
    }
    return shown;
}

} // namespace engine
