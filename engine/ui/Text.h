#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <utility>

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label. Its text may carry the rich-text tags the UI understands (see ParseRichText); inline
// sprites come from the label's sprite sheet.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0F;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool richText = true;
    bool wordWrapping = true;
    // The sprite sheet of <sprite index=N>; empty for the game's default icons.
    std::string spriteSheet;
    // How many characters (tags not counted, a sprite counts as one) are drawn; negative draws all.
    int maxVisibleCharacters = -1;

    void SetText(std::string value) { text = std::move(value); }
    // The runs of the current text and style. Parsed again only when text or style changed.
    const RichText& Parsed() const;
    const std::string& plainText() const { return Parsed().plainText; }
    int characterCount() const { return Parsed().characterCount; }
    // Characters drawn under maxVisibleCharacters.
    int visibleCharacterCount() const;

private:
    struct ParseKey {
        std::string text;
        TextStyle style;
        bool richText = true;
        bool valid = false;
    };
    mutable ParseKey parsedFor_;
    mutable RichText parsed_;
};

} // namespace engine
