#pragma once

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class Text;

// The vertex the canvas shader reads (see the UI shaders for the meaning of mode and fill).
struct UiVertex {
    glm::vec3 position{0.0F};
    glm::vec2 plane{0.0F};
    glm::vec2 local{0.0F};
    glm::vec2 half{0.0F};
    glm::vec2 uv{0.0F};
    glm::vec4 color{1.0F};
    glm::vec4 clip{0.0F};
    glm::vec4 hole{0.0F};
    glm::vec4 mode{0.0F};
    glm::vec4 fill{0.0F};
    glm::vec2 pivot{0.0F};
};

enum class UiKind { Plain = 0, Rounded = 1, Ellipse = 2, Glyph = 3 };

// Turns the frame's draw list into triangles (six vertices a quad): images as their shapes and fills,
// icon sprites and text as distance-field glyphs from the atlas. World-space items come first.
class UiGeometry {
public:
    explicit UiGeometry(GlyphAtlas& atlas) : atlas_(atlas), layout_(atlas) {}

    void Build(const UiDrawList& list);
    std::span<const UiVertex> vertices() const { return vertices_; }
    // Where the screen-space canvases' vertices begin.
    std::size_t firstScreenVertex() const { return firstScreen_; }
    int glyphCount() const { return glyphs_; }

private:
    struct Quad {
        glm::vec2 min{0.0F};
        glm::vec2 max{0.0F};
        glm::vec2 uvMin{0.0F};
        glm::vec2 uvMax{1.0F};
        glm::vec4 color{1.0F};
        UiKind kind = UiKind::Plain;
    };

    // A label's glyphs as last laid out, at full alpha, and what they were laid out for: laying text out
    // again happens when the text, its style or its rectangle change, not every frame.
    struct LaidOutText {
        std::string text;
        std::string spriteSheet;
        Color color;
        float fontSize = 0.0F;
        Rect rect;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool richText = true;
        bool wordWrapping = true;
        int maxVisibleCharacters = -1;
        std::vector<GlyphQuad> quads;
        std::uint64_t lastUsed = 0;
        bool valid = false;

        bool Fits(const Text& label, const Rect& within) const;
        void Take(const Text& label, const Rect& within, std::span<const GlyphQuad> laidOut);
    };
    // Labels unseen for this many builds lose their layout.
    static constexpr std::uint64_t kUnusedLayoutBuilds = 600;

    std::span<const GlyphQuad> GlyphsOf(const UiDrawItem& item, const Text& text);
    void ForgetUnusedLayouts();
    void AddImage(const UiDrawItem& item, const Image& image);
    void AddIcon(const UiDrawItem& item, char32_t glyph);
    void AddText(const UiDrawItem& item, const Text& text);
    void AddQuad(const UiDrawItem& item, const Quad& quad);

    GlyphAtlas& atlas_;
    TextLayout layout_;
    std::unordered_map<ObjectId, LaidOutText> laidOut_;
    std::uint64_t builds_ = 0;
    std::vector<UiVertex> vertices_;
    std::size_t firstScreen_ = 0;
    int glyphs_ = 0;
    // Per image: the radial fill and the shape's corner radius, set before its quads are added.
    glm::vec4 fill_{0.0F};
    glm::vec2 pivot_{0.0F};
    float cornerRadius_ = 0.0F;
};

} // namespace engine
