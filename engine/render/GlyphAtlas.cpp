/*
 * Turns characters into distance-field bitmaps on demand and packs them into one texture image. A
 * lookup tries the stored glyphs, then the known failures, and only then rasterizes, reserves a
 * place on a shelf and copies the pixels in. New pixels set the dirty flag, which tells the owner
 * of the texture to upload again. Loading a font drops the stored results of its kind, but the
 * shelf space they took stays used.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stb/stb_truetype.h>

namespace engine {

// The font info points into data, so the bytes must live, unmoved, as long as it does. Scale turns
// font units into atlas pixels.
struct GlyphAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0F;
    FontMetrics metrics;
};

namespace {

// Empty texels between neighbours, so that filtered sampling at a glyph's edge does not pick up
// the next glyph.
constexpr int kGap = 1;
const FontMetrics kNoMetrics{};

} // namespace

// The width is widened before the multiplication, so the product is not computed in int. Zero is
// the value furthest outside a glyph.
GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0) {}

// Defined here because deleting the fonts needs the complete Font type.
GlyphAtlas::~GlyphAtlas() = default;

std::filesystem::path GlyphAtlas::DefaultTextFont() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::filesystem::path GlyphAtlas::DefaultIconFont() {
    return "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
}

// Both loads run before the results are combined, so a missing text font does not keep the icons
// from loading.
bool GlyphAtlas::LoadDefaultFonts() {
    const bool text = LoadFont(FontKind::Text, DefaultTextFont());
    const bool icons = LoadFont(FontKind::Icons, DefaultIconFont());
    return text && icons;
}

// Everything is built in a local Font, so a failure leaves a previously loaded font and its glyphs
// in place.
bool GlyphAtlas::LoadFont(FontKind kind, const std::filesystem::path& file) {
    auto font = std::make_unique<Font>();
    std::ifstream in(file, std::ios::binary);
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives no bytes; the -1 then keeps the font parser away from an
    // empty buffer.
    const int offset = font->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
        Log::Error("The font " + file.generic_string() + " cannot be read; its text is not drawn.");
        return false;
    }
    // Maps the em square to kEmPixels: with 2048 units per em the scale is 48 / 2048, so an ascent
    // of 1900 units becomes about 44.5 pixels.
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, kEmPixels);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    font->metrics = {static_cast<float>(ascent) * font->scale, static_cast<float>(descent) * font->scale,
                     static_cast<float>(lineGap) * font->scale};
    fonts_[static_cast<int>(kind)] = std::move(font);
    // Glyphs of the replaced font must go, which also ends the life of pointers that Find returned
    // for this kind. Clearing the failures gives the new font a chance at characters the old one
    // lacked.
    std::erase_if(glyphs_, [kind](const auto& entry) { return entry.first.kind == kind; });
    std::erase_if(missing_, [kind](const auto& entry) { return entry.first.kind == kind; });
    return true;
}

bool GlyphAtlas::HasFont(FontKind kind) const {
    return fonts_[static_cast<int>(kind)] != nullptr;
}

const FontMetrics& GlyphAtlas::Metrics(FontKind kind) const {
    const auto& font = fonts_[static_cast<int>(kind)];
    return font ? font->metrics : kNoMetrics;
}

float GlyphAtlas::Kerning(FontKind kind, char32_t left, char32_t right) const {
    const auto& font = fonts_[static_cast<int>(kind)];
    if (!font) {
        return 0.0F;
    }
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&font->info, static_cast<int>(left), static_cast<int>(right))) *
           font->scale;
}

// Failures are remembered too, including those from a full atlas, so they are not rasterized again
// on each request.
const AtlasGlyph* GlyphAtlas::Find(FontKind kind, char32_t codePoint) {
    const Key key{kind, codePoint};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
        return &found->second;
    }
    if (missing_.contains(key)) {
        return nullptr;
    }
    if (const AtlasGlyph* glyph = Rasterize(kind, codePoint)) {
        return glyph;
    }
    missing_.emplace(key, true);
    return nullptr;
}

const AtlasGlyph* GlyphAtlas::Rasterize(FontKind kind, char32_t codePoint) {
    const auto& font = fonts_[static_cast<int>(kind)];
    if (!font) {
        return nullptr;
    }
    const int index = stbtt_FindGlyphIndex(&font->info, static_cast<int>(codePoint));
    if (index == 0) {
        // Index 0 means the font lacks the character. The test for '?' stops endless recursion
        // when the font lacks that as well. The substitute is stored under '?' alone, not under
        // the character asked for.
        return kind == FontKind::Text && codePoint != U'?' ? Find(kind, U'?') : nullptr;
    }
    AtlasGlyph glyph;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * font->scale;
    int w = 0;
    int h = 0;
    int xoff = 0;
    int yoff = 0;
    constexpr unsigned char kEdge = 128;
    // Each pixel of distance changes the value by 128 / 6, about 21.3: three pixels inside the
    // edge give 192, three outside give 64. A glyph without an outline, such as a space, yields
    // null and is stored with its advance only.
    unsigned char* sdf = stbtt_GetGlyphSDF(&font->info, font->scale, index, kSpread, kEdge,
                                           static_cast<float>(kEdge) / kSpread, &w, &h, &xoff, &yoff);
    if (sdf) {
        int x = 0;
        int y = 0;
        if (!Allocate(w, h, x, y)) {
            stbtt_FreeSDF(sdf, nullptr);
            return nullptr;
        }
        for (int row = 0; row < h; ++row) {
            // Copied row by row, because a row of the atlas is wider than a row of the glyph.
            std::copy_n(sdf + static_cast<std::ptrdiff_t>(row) * w, w,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
        }
        stbtt_FreeSDF(sdf, nullptr);
        glyph.visible = true;
        glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        glyph.uvMin = {static_cast<float>(x) / width_, static_cast<float>(y) / height_};
        glyph.uvMax = {static_cast<float>(x + w) / width_, static_cast<float>(y + h) / height_};
        dirty_ = true;
    }
    // References into an unordered_map survive later insertions, so the pointer holds until the
    // entry is erased.
    return &glyphs_.emplace(Key{kind, codePoint}, glyph).first->second;
}

// Fills a shelf from left to right and opens the next one below its tallest glyph. In an empty
// atlas a 40 by 50 glyph lands at (1, 1) and the next on that shelf at x = 42; if 50 stays the
// greatest height, the following shelf places glyphs at y = 52. On failure x and y are left
// untouched, and the warning is logged only once.
bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
    if (shelfX_ + w + kGap > width_) {
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (w + kGap > width_ || shelfY_ + h + kGap > height_) {
        if (!reportedFull_) {
            Log::Warning("The glyph atlas is full; further characters are not drawn.");
            reportedFull_ = true;
        }
        return false;
    }
    x = shelfX_ + kGap;
    y = shelfY_ + kGap;
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

} // namespace engine
