#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextStyle {
    Color color = Color::White();
    float fontSize = 36.0F;
};

// A stretch of text drawn in one style, or one inline sprite.
struct TextRun {
    // UTF-8 characters; empty for an inline sprite.
    std::string text;
    // At least 0 for an inline sprite: its index in the text's sprite sheet.
    int spriteIndex = -1;
    Color color;
    float fontSize = 0.0F;
    float marginLeft = 0.0F;
    float marginRight = 0.0F;
    // Position of the run's first visible character in the whole text, and how many it has (a sprite
    // is one character), so that a renderer can stop at a visible-character limit.
    int firstCharacter = 0;
    int characterCount = 0;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct RichText {
    std::vector<TextRun> runs;
    // The characters without tags and sprites.
    std::string plainText;
    // Visible characters: every Unicode character of the text and every sprite, but no tag.
    int characterCount = 0;
};

// Reads the tags the UI understands: <sprite index=N> (or <sprite=N>), <color=NAME|#RGB[A]|#RRGGBB[AA]>
// ... </color>, <size=N|N%|+N|-N> ... </size>, <margin=N>, <margin-left=N>, <margin-right=N> ...
// </margin>. A closing tag with nothing open is dropped; anything else between angle brackets (unknown
// or malformed tags, a lone '<') stays in the text as it is.
RichText ParseRichText(std::string_view source, const TextStyle& base);
// The whole source as one run, tags included, for labels that do not read rich text.
RichText LiteralText(std::string_view source, const TextStyle& base);
std::string PlainText(std::string_view source);
int CountCharacters(std::string_view utf8);

} // namespace engine
