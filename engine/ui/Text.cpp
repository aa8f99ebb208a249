/*
 * Caches the parsed form of a label behind a copy of its inputs, because those are public fields
 * that can change without any call; the first read after a change parses again and overwrites the
 * result earlier callers hold by reference.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

const RichText& Text::Parsed() const {
    const TextStyle style{color, fontSize};
    const ParseKey& key = parsedFor_;
    if (!key.valid || key.text != text || key.style.color != style.color ||
        key.style.fontSize != style.fontSize || key.richText != richText) {
        parsed_ = richText ? ParseRichText(text, style) : LiteralText(text, style);
        parsedFor_ = {text, style, richText, true};
    }
    return parsed_;
}

int Text::visibleCharacterCount() const {
    const int total = characterCount();
    return maxVisibleCharacters < 0 ? total : std::min(total, maxVisibleCharacters);
}

} // namespace engine
