#pragma once

#include "engine/core/Color.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <span>
#include <vector>

namespace engine {

// One character (or inline sprite) placed in a text element's own space: y up, as the element's rect.
struct GlyphQuad {
    glm::vec2 min{0.0F};
    glm::vec2 max{0.0F};
    glm::vec2 uvMin{0.0F};
    glm::vec2 uvMax{0.0F};
    Color color;
    // Font size over the atlas's em size: the distance field's scale on screen.
    float scale = 1.0F;
    int line = 0;
};

// Lays rich text out in a rectangle: runs in their colours and sizes, inline sprites as icon glyphs,
// word wrapping at spaces (a word longer than the line breaks where it must), explicit line breaks,
// left and right margins, the nine alignments, and only the first maxVisibleCharacters characters
// drawn. Lines that do not fit the rectangle overflow it, as labels do. Buffers are reused between
// calls.
class TextLayout {
public:
    explicit TextLayout(GlyphAtlas& atlas) : atlas_(atlas) {}

    // alpha multiplies every run's colour alpha.
    std::span<const GlyphQuad> Layout(const Text& text, const Rect& rect, float alpha);
    std::span<const GlyphQuad> Layout(const RichText& rich, const Rect& rect, TextAlignment alignment,
                                      bool wordWrapping, int maxVisibleCharacters, float alpha);
    int lineCount() const { return static_cast<int>(lines_.size()); }

private:
    struct Item {
        const AtlasGlyph* glyph = nullptr;
        char32_t codePoint = 0;
        float advance = 0.0F;
        float fontSize = 0.0F;
        float marginLeft = 0.0F;
        float marginRight = 0.0F;
        Color color;
        bool visible = true;
        bool breakAfter = false;
        bool space = false;
        bool newline = false;
    };
    struct Line {
        std::size_t first = 0;
        std::size_t end = 0;
        float width = 0.0F;
        float fontSize = 0.0F;
        float marginLeft = 0.0F;
        float marginRight = 0.0F;
    };

    void Collect(const RichText& rich, int maxVisibleCharacters, float alpha);
    void BreakLines(float width, bool wordWrapping);
    void CloseLine(std::size_t first, std::size_t end);
    void Place(const Rect& rect, TextAlignment alignment);

    GlyphAtlas& atlas_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<GlyphQuad> quads_;
};

// The next code point of UTF-8 text from position at (moved past it); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

} // namespace engine
