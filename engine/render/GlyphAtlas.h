#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

enum class FontKind : std::uint8_t { Text, Icons };

// One glyph's place in the atlas and its metrics, in pixels at the atlas's em size. The quad runs from
// offset (left, top; y grows downwards as in the font's bitmaps) over size.
struct AtlasGlyph {
    glm::vec2 uvMin{0.0F};
    glm::vec2 uvMax{0.0F};
    glm::vec2 offset{0.0F};
    glm::vec2 size{0.0F};
    float advance = 0.0F;
    // False for glyphs with nothing to draw (a space), which still advance.
    bool visible = false;
};

struct FontMetrics {
    float ascent = 0.0F;
    float descent = 0.0F;
    float lineGap = 0.0F;
    float lineHeight() const { return ascent - descent + lineGap; }
};

// Signed-distance glyphs of the text font and the icon font in one single-channel texture, rendered on
// first use (stb_truetype) and packed in shelves. Distance fields keep edges sharp at any text size:
// the edge is at value 128, and kSpread pixels of distance span the rest of the byte.
class GlyphAtlas {
public:
    static constexpr int kDefaultSize = 1024;
    static constexpr float kEmPixels = 48.0F;
    static constexpr int kSpread = 6;

    explicit GlyphAtlas(int width = kDefaultSize, int height = kDefaultSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Reads a TrueType file for a kind of font; false (with a logged error) when it cannot be used.
    bool LoadFont(FontKind kind, const std::filesystem::path& file);
    // The Debian fonts: DejaVu Sans for text, Font Awesome for icons.
    bool LoadDefaultFonts();
    bool HasFont(FontKind kind) const;

    // Nothing when the font is not loaded, has no such glyph (the text font then falls back to '?'),
    // or the atlas is full.
    const AtlasGlyph* Find(FontKind kind, char32_t codePoint);
    const FontMetrics& Metrics(FontKind kind) const;
    // Kerning between two text characters, in pixels at the em size.
    float Kerning(FontKind kind, char32_t left, char32_t right) const;

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const std::uint8_t> pixels() const { return pixels_; }
    // Whether glyphs were added since the last MarkUploaded.
    bool dirty() const { return dirty_; }
    void MarkUploaded() { dirty_ = false; }

    static std::filesystem::path DefaultTextFont();
    static std::filesystem::path DefaultIconFont();

private:
    struct Font;
    struct Key {
        FontKind kind;
        char32_t codePoint;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return (static_cast<std::size_t>(key.kind) << 32U) ^ key.codePoint;
        }
    };

    const AtlasGlyph* Rasterize(FontKind kind, char32_t codePoint);
    bool Allocate(int w, int h, int& x, int& y);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::unique_ptr<Font> fonts_[2];
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    std::unordered_map<Key, bool, KeyHash> missing_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool dirty_ = true;
    bool reportedFull_ = false;
};

} // namespace engine
