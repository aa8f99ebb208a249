/*
 * Turns each draw item into quads and appends them to one flat vertex array, with the data needed
 * to shape, clip and fill them. Build picks a path by the graphic's type (text, image, or a plain
 * rectangle for the rest), and each path ends in AddQuad. Fill, pivot and corner radius reach
 * AddQuad through members, so they must be set before it runs. Glyph layouts are kept between
 * builds under the label's id and redone when the label or its rectangle no longer matches.
 */
#include "engine/render/UiGeometry.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr float kUnbounded = 1e30F;

glm::vec4 ToVec4(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

// The sweep of a radial fill: span, start angle and direction, and the pivot in the rectangle.
struct RadialFill {
    float span = 0.0F;
    float start = 0.0F;
    float direction = 1.0F;
    glm::vec2 pivot{0.0F};
};

// Angles are in degrees, with 0 to the right and 90 towards the top. The pivot is relative to the
// rectangle's centre, as UiVertex::local is, so a full circle leaves it at zero. The origin is
// clamped because it indexes four-entry tables.
RadialFill RadialFor(const Image& image, const glm::vec2& half) {
    RadialFill fill;
    const int origin = std::clamp(image.fillOrigin, 0, 3);
    fill.direction = image.fillClockwise ? -1.0F : 1.0F;
    const float clockwise = image.fillClockwise ? 1.0F : -1.0F;
    if (image.fillMethod == FillMethod::Radial360) {
        // Bottom, right, top, left.
        constexpr std::array<float, 4> kStart{-90.0F, 0.0F, 90.0F, 180.0F};
        fill.span = 360.0F;
        fill.start = kStart[origin];
    } else if (image.fillMethod == FillMethod::Radial180) {
        // Pivots on the bottom, left, top and right edges, sweeping the half facing inwards.
        constexpr std::array<float, 4> kInward{90.0F, 0.0F, -90.0F, 180.0F};
        const std::array<glm::vec2, 4> pivots{glm::vec2(0.0F, -half.y), glm::vec2(-half.x, 0.0F),
                                              glm::vec2(0.0F, half.y), glm::vec2(half.x, 0.0F)};
        fill.span = 180.0F;
        // The start lies half a span to one side of the inward direction, so both directions cover
        // the same half: from the bottom edge, clockwise starts at 90 + 90 = 180 and falls to 0,
        // counter-clockwise starts at 0 and rises to 180.
        fill.start = kInward[origin] + 90.0F * clockwise;
        fill.pivot = pivots[origin];
    } else {
        // Pivots on the bottom-left, top-left, top-right and bottom-right corners.
        constexpr std::array<float, 4> kMiddle{45.0F, -45.0F, 225.0F, 135.0F};
        const std::array<glm::vec2, 4> pivots{glm::vec2(-half.x, -half.y), glm::vec2(-half.x, half.y),
                                              glm::vec2(half.x, half.y), glm::vec2(half.x, -half.y)};
        fill.span = 90.0F;
        // Half of the 90 degree span this time: at the top-left corner, clockwise starts at -45 +
        // 45 = 0 and falls to -90.
        fill.start = kMiddle[origin] + 45.0F * clockwise;
        fill.pivot = pivots[origin];
    }
    return fill;
}

} // namespace

void UiGeometry::Build(const UiDrawList& list) {
    ++builds_;
    // Runs after the build count has moved on and before any label is laid out, so no span
    // returned by GlyphsOf is in use while entries are erased.
    ForgetUnusedLayouts();
    vertices_.clear();
    glyphs_ = 0;
    firstScreen_ = 0;
    const auto items = list.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == list.firstScreenItem()) {
            // Taken before the item adds anything. The item index can't be scaled to a vertex
            // index, since an item may add no quads or many.
            firstScreen_ = vertices_.size();
        }
        const UiDrawItem& item = items[i];
        // AddQuad copies these into every vertex, so a radial fill left from the previous image
        // would otherwise cut into this item.
        fill_ = glm::vec4(0.0F);
        pivot_ = glm::vec2(0.0F);
        cornerRadius_ = item.sprite.cornerRadius;
        if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            AddText(item, *text);
        } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            AddImage(item, *image);
        } else {
            AddQuad(
                item,
                {item.rect.min(), item.rect.max(), {}, glm::vec2(1.0F), ToVec4(item.color), UiKind::Plain});
        }
    }
    // With no screen-space items the loop never reaches the boundary, so it goes at the end and
    // the whole array counts as world-space.
    if (list.firstScreenItem() >= items.size()) {
        firstScreen_ = vertices_.size();
    }
}

void UiGeometry::AddImage(const UiDrawItem& item, const Image& image) {
    // Icon sprites leave here, so the image's fill settings have no effect on them.
    if (item.sprite.shape == UiShape::Glyph) {
        AddIcon(item, item.sprite.glyph);
        return;
    }
    Quad quad;
    quad.min = item.rect.min();
    quad.max = item.rect.max();
    quad.color = ToVec4(item.color);
    quad.kind = item.sprite.shape == UiShape::Rounded  ? UiKind::Rounded
                : item.sprite.shape == UiShape::Circle ? UiKind::Ellipse
                                                       : UiKind::Plain;
    if (image.imageType == ImageType::Filled) {
        const float amount = image.fillAmount();
        if (amount <= 0.0F) {
            return;
        }
        const glm::vec2 size = item.rect.size();
        const bool fromEnd = image.fillOrigin == 1;
        if (image.fillMethod == FillMethod::Horizontal) {
            if (fromEnd) {
                // Only the quad shrinks: a 200 wide image at 0.25 keeps its last 50 units. AddQuad
                // still measures local and half from the full rectangle, so rounded corners and
                // ellipses are cut off rather than squeezed.
                quad.min.x = quad.max.x - size.x * amount;
            } else {
                quad.max.x = quad.min.x + size.x * amount;
            }
        } else if (image.fillMethod == FillMethod::Vertical) {
            if (fromEnd) {
                quad.min.y = quad.max.y - size.y * amount;
            } else {
                quad.max.y = quad.min.y + size.y * amount;
            }
        } else if (amount < 1.0F) {
            const RadialFill radial = RadialFor(image, size * 0.5F);
            fill_ = {radial.span, amount, radial.start, radial.direction};
            pivot_ = radial.pivot;
        }
    }
    AddQuad(item, quad);
}

void UiGeometry::AddIcon(const UiDrawItem& item, char32_t codePoint) {
    const AtlasGlyph* glyph = atlas_.Find(FontKind::Icons, codePoint);
    if (!glyph || !glyph->visible) {
        return;
    }
    // The glyph's outline (without the distance field's margin) fits the rectangle, centred.
    const glm::vec2 inner = glm::max(glyph->size - glm::vec2(2.0F * GlyphAtlas::kSpread), glm::vec2(1.0F));
    const float scale = std::min(item.rect.width / inner.x, item.rect.height / inner.y);
    const glm::vec2 size = glyph->size * scale;
    const glm::vec2 center = item.rect.center();
    Quad quad;
    quad.min = center - size * 0.5F;
    quad.max = center + size * 0.5F;
    // The v coordinates are swapped, so the quad's lower y edge reads the glyph's uvMax.y.
    quad.uvMin = {glyph->uvMin.x, glyph->uvMax.y};
    quad.uvMax = {glyph->uvMax.x, glyph->uvMin.y};
    quad.color = ToVec4(item.color);
    quad.kind = UiKind::Glyph;
    AddQuad(item, quad);
    ++glyphs_;
}

// Compares with the label's own colour, not the faded item colour, so a fading group keeps its
// layout. A new label property that affects layout must be added here and in Take, or changing it
// would leave the old glyphs on screen.
bool UiGeometry::LaidOutText::Fits(const Text& label, const Rect& within) const {
    return rect == within && fontSize == label.fontSize && color == label.color &&
           alignment == label.alignment && richText == label.richText && wordWrapping == label.wordWrapping &&
           maxVisibleCharacters == label.maxVisibleCharacters && text == label.text &&
           spriteSheet == label.spriteSheet;
}

void UiGeometry::LaidOutText::Take(const Text& label, const Rect& within,
                                   std::span<const GlyphQuad> laidOut) {
    text = label.text;
    spriteSheet = label.spriteSheet;
    color = label.color;
    fontSize = label.fontSize;
    rect = within;
    alignment = label.alignment;
    richText = label.richText;
    wordWrapping = label.wordWrapping;
    maxVisibleCharacters = label.maxVisibleCharacters;
    quads.assign(laidOut.begin(), laidOut.end());
    valid = true;
}

// The first lookup creates an entry that isn't valid yet, which forces a layout. The span points
// into the entry and holds until that label is laid out again or its entry is erased.
std::span<const GlyphQuad> UiGeometry::GlyphsOf(const UiDrawItem& item, const Text& text) {
    LaidOutText& entry = laidOut_[text.Id()];
    entry.lastUsed = builds_;
    if (!entry.valid || !entry.Fits(text, item.rect)) {
        entry.Take(text, item.rect, layout_.Layout(text, item.rect, 1.0F));
    }
    return entry.quads;
}

void UiGeometry::ForgetUnusedLayouts() {
    // Sweeps only on every 600th build, so an entry goes after 600 to 1199 unseen builds: one last
    // used at build 601 is 599 old at build 1200 and stays until 1800.
    if (builds_ % kUnusedLayoutBuilds != 0) {
        return;
    }
    std::erase_if(laidOut_, [this](const auto& entry) {
        return builds_ - entry.second.lastUsed >= kUnusedLayoutBuilds;
    });
}

void UiGeometry::AddText(const UiDrawItem& item, const Text& text) {
    for (const GlyphQuad& glyph : GlyphsOf(item, text)) {
        Quad quad;
        quad.min = glyph.min;
        quad.max = glyph.max;
        quad.uvMin = glyph.uvMin;
        quad.uvMax = glyph.uvMax;
        // Faded here rather than in the layout, which stays the same while a group fades.
        Color color = glyph.color;
        // A glyph alpha of 0.8 in a group at 0.5 is drawn at 0.4; the stored quad keeps 0.8.
        color.a *= item.groupAlpha;
        quad.color = ToVec4(color);
        quad.kind = UiKind::Glyph;
        AddQuad(item, quad);
        ++glyphs_;
    }
}

void UiGeometry::AddQuad(const UiDrawItem& item, const Quad& quad) {
    UiVertex base;
    base.half = item.rect.size() * 0.5F;
    base.color = quad.color;
    base.clip = item.hasClip ? glm::vec4(item.clip.min, item.clip.max)
                             : glm::vec4(-kUnbounded, -kUnbounded, kUnbounded, kUnbounded);
    // Without a hole, the minimum (1, 1) lies above the maximum (0, 0), so no point can be inside
    // it.
    base.hole = item.hasHole ? glm::vec4(item.hole.min, item.hole.max) : glm::vec4(1.0F, 1.0F, 0.0F, 0.0F);
    base.mode = {static_cast<float>(quad.kind), cornerRadius_, item.hasHole ? item.hole.cornerRadius : 0.0F,
                 0.0F};
    base.fill = fill_;
    base.pivot = pivot_;
    const glm::vec2 center = item.rect.center();
    const std::array<glm::vec2, 4> corners{quad.min, glm::vec2(quad.max.x, quad.min.y), quad.max,
                                           glm::vec2(quad.min.x, quad.max.y)};
    const std::array<glm::vec2, 4> uvs{quad.uvMin, glm::vec2(quad.uvMax.x, quad.uvMin.y), quad.uvMax,
                                       glm::vec2(quad.uvMin.x, quad.uvMax.y)};
    std::array<UiVertex, 4> made;
    for (std::size_t k = 0; k < 4; ++k) {
        UiVertex& vertex = made[k];
        vertex = base;
        const glm::vec4 world = item.localToWorld * glm::vec4(corners[k], 0.0F, 1.0F);
        vertex.position = glm::vec3(world);
        vertex.plane = glm::vec2(item.worldToPlane * world);
        vertex.local = corners[k] - center;
        vertex.uv = uvs[k];
    }
    // Two triangles share the diagonal from corner 0 to corner 2. Both list their corners in the
    // same turning direction, so they face the same way.
    for (const std::size_t k : {0, 1, 2, 0, 2, 3}) {
        vertices_.push_back(made[k]);
    }
}

} // namespace engine
