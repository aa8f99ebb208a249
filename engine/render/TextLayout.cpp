/*
 * Turns rich text into positioned glyph quads in three passes over shared buffers. The runs are
 * first flattened into one item per character or sprite, the items are then grouped into lines by
 * index range, and the lines are finally placed from the top down. A pass reads what the one
 * before it left in the members, so their order is fixed. The returned span points into the reused
 * quad buffer and is overwritten by the next layout on the same object.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/SpriteShape.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kNoBreak = static_cast<std::size_t>(-1);
constexpr char32_t kReplacement = 0xFFFD;

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits decide.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

// The caller must pass at below text.size(), as the lead byte is read unchecked. At least one byte
// is consumed per call, so a loop over the text ends. The bytes E2 82 AC give 0x2, then 0x82, then
// 0x20AC.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = 0;
    char32_t codePoint = 0;
    if (lead < 0x80U) {
        return lead;
    }
    if ((lead & 0xE0U) == 0xC0U) {
        extra = 1;
        codePoint = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        extra = 2;
        codePoint = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        extra = 3;
        codePoint = lead & 0x07U;
    } else {
        // A stray continuation byte or an impossible lead costs one byte, and decoding resumes at
        // the next.
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is left unread, so C3 41 gives U+FFFD and then the
        // letter A.
        if (at >= text.size() || !IsContinuation(static_cast<unsigned char>(text[at]))) {
            return kReplacement;
        }
        codePoint = (codePoint << 6U) | (static_cast<unsigned char>(text[at++]) & 0x3FU);
    }
    return codePoint;
}

std::span<const GlyphQuad> TextLayout::Layout(const Text& text, const Rect& rect, float alpha) {
    return Layout(text.Parsed(), rect, text.alignment, text.wordWrapping, text.maxVisibleCharacters, alpha);
}

std::span<const GlyphQuad> TextLayout::Layout(const RichText& rich, const Rect& rect, TextAlignment alignment,
                                              bool wordWrapping, int maxVisibleCharacters, float alpha) {
    Collect(rich, maxVisibleCharacters, alpha);
    BreakLines(rect.width, wordWrapping);
    Place(rect, alignment);
    return quads_;
}

// Characters beyond the visible limit are still collected and measured, so text revealed bit by
// bit does not reflow.
void TextLayout::Collect(const RichText& rich, int maxVisibleCharacters, float alpha) {
    items_.clear();
    for (const TextRun& run : rich.runs) {
        Item base;
        base.fontSize = run.fontSize;
        base.marginLeft = run.marginLeft;
        base.marginRight = run.marginRight;
        base.color = run.color;
        base.color.a *= alpha;
        const float scale = run.fontSize / GlyphAtlas::kEmPixels;
        int character = run.firstCharacter;
        const auto visible = [&](int index) {
            // A negative limit shows everything. Indexes count on from the run's firstCharacter,
            // so a limit of 3 shows characters 0, 1 and 2.
            return maxVisibleCharacters < 0 || index < maxVisibleCharacters;
        };
        if (run.spriteIndex >= 0) {
            Item item = base;
            item.codePoint = DefaultSpriteGlyph(run.spriteIndex);
            item.glyph = item.codePoint ? atlas_.Find(FontKind::Icons, item.codePoint) : nullptr;
            // A sprite with no glyph still reserves a font size of width.
            item.advance = item.glyph ? item.glyph->advance * scale : run.fontSize;
            item.visible = visible(character);
            items_.push_back(item);
            continue;
        }
        // Kerning stays within a run, because the first item of a run has no predecessor past this
        // index.
        const std::size_t runStart = items_.size();
        for (std::size_t at = 0; at < run.text.size();) {
            Item item = base;
            item.codePoint = NextCodePoint(run.text, at);
            item.visible = visible(character++);
            item.newline = item.codePoint == U'\n';
            item.space = item.codePoint == U' ' || item.codePoint == U'\t';
            if (!item.newline) {
                item.glyph = atlas_.Find(FontKind::Text, item.space ? U' ' : item.codePoint);
                item.advance = item.glyph ? item.glyph->advance * scale : 0.0F;
            }
            // The kerning goes on the previous item's advance, since this item's position is the
            // sum of the advances before it.
            if (items_.size() > runStart && !item.newline) {
                Item& previous = items_.back();
                previous.advance +=
                    atlas_.Kerning(FontKind::Text, previous.codePoint, item.codePoint) * scale;
            }
            items_.push_back(item);
        }
    }
}

// Fills lines greedily. With a width of 100, no margins and advances of 20, "ab cde" reaches 100
// at d, so e does not fit; the line closes after the space, c and d are carried over as 40, and e
// is tried again.
void TextLayout::BreakLines(float width, bool wordWrapping) {
    lines_.clear();
    const std::size_t count = items_.size();
    std::size_t start = 0;
    std::size_t lastBreak = kNoBreak;
    float lineWidth = 0.0F;
    std::size_t i = 0;
    while (i < count) {
        const Item& item = items_[i];
        if (item.newline) {
            // The newline item falls between the two ranges and belongs to neither line.
            CloseLine(start, i);
            start = ++i;
            lastBreak = kNoBreak;
            lineWidth = 0.0F;
            continue;
        }
        const float available = width - items_[start].marginLeft - items_[start].marginRight;
        // Needing i > start leaves at least one item on a line, so a very narrow rectangle cannot
        // stall the loop. Spaces never cause a wrap; they hang past the edge.
        if (wordWrapping && width > 0.0F && !item.space && i > start &&
            lineWidth + item.advance > available) {
            const std::size_t end = lastBreak != kNoBreak && lastBreak > start ? lastBreak : i;
            CloseLine(start, end);
            start = end;
            while (start < i && items_[start].space) {
                ++start;
            }
            lineWidth = 0.0F;
            // The items between the break and i were measured on the old line, so their width is
            // summed again for the new one while i stays put.
            for (std::size_t k = start; k < i; ++k) {
                lineWidth += items_[k].advance;
            }
            lastBreak = kNoBreak;
            continue;
        }
        lineWidth += item.advance;
        if (item.space) {
            lastBreak = i + 1;
        }
        ++i;
    }
    // Empty text and text ending in a newline both get a final empty line, so lines_ is never
    // empty after this. items_.back() is reached only when a line exists, which implies an item.
    if (start < count || lines_.empty() || items_.back().newline) {
        CloseLine(start, count);
    }
}

void TextLayout::CloseLine(std::size_t first, std::size_t end) {
    Line line;
    line.first = first;
    line.end = end;
    std::size_t last = end;
    // Trailing spaces stay in the range but not in the width, so centred and right-aligned lines
    // align on their last non-space item.
    while (last > first && items_[last - 1].space) {
        --last;
    }
    for (std::size_t k = first; k < end; ++k) {
        line.fontSize = std::max(line.fontSize, items_[k].fontSize);
        if (k < last) {
            line.width += items_[k].advance;
        }
    }
    // An empty line takes its margins and font size from the newline at its position or, at the
    // end of the text, from the item before it. Wholly empty text has neither and gets zero
    // height.
    const Item* reference =
        first < items_.size() ? &items_[first] : (first > 0 ? &items_[first - 1] : nullptr);
    if (reference) {
        line.marginLeft = reference->marginLeft;
        line.marginRight = reference->marginRight;
        if (line.fontSize <= 0.0F) {
            line.fontSize = reference->fontSize;
        }
    }
    lines_.push_back(line);
}

void TextLayout::Place(const Rect& rect, TextAlignment alignment) {
    quads_.clear();
    const FontMetrics& metrics = atlas_.Metrics(FontKind::Text);
    const float em = GlyphAtlas::kEmPixels;
    float total = 0.0F;
    for (const Line& line : lines_) {
        total += line.fontSize * metrics.lineHeight() / em;
    }
    // The alignment's value encodes a three by three grid: 5 gives column 2 (right) and row 1
    // (middle).
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // For a rectangle from y 0 to 100 and 40 of text, the first line's top is 100, 70 or 40 for
    // the top, middle and bottom rows.
    float top = rect.y + rect.height;
    if (row == 1) {
        top = rect.y + 0.5F * (rect.height + total);
    } else if (row == 2) {
        top = rect.y + total;
    }
    for (std::size_t lineIndex = 0; lineIndex < lines_.size(); ++lineIndex) {
        const Line& line = lines_[lineIndex];
        // The baseline must be taken before top moves down to the next line.
        const float baseline = top - line.fontSize * metrics.ascent / em;
        top -= line.fontSize * metrics.lineHeight() / em;
        float pen = rect.x + line.marginLeft;
        if (column == 1) {
            // This centres the line between its margins: unequal margins shift it by half their
            // difference.
            pen = rect.x + 0.5F * (rect.width - line.width) + 0.5F * (line.marginLeft - line.marginRight);
        } else if (column == 2) {
            pen = rect.x + rect.width - line.marginRight - line.width;
        }
        for (std::size_t k = line.first; k < line.end; ++k) {
            const Item& item = items_[k];
            if (item.visible && item.glyph && item.glyph->visible) {
                const float scale = item.fontSize / em;
                GlyphQuad quad;
                // Glyph offsets run downwards from the baseline while the rectangle's y runs up,
                // hence the subtraction. With baseline 50, offset -30, height 40 and scale 0.5,
                // the quad spans y 45 to 65.
                quad.min = {pen + item.glyph->offset.x * scale,
                            baseline - (item.glyph->offset.y + item.glyph->size.y) * scale};
                quad.max = {quad.min.x + item.glyph->size.x * scale, baseline - item.glyph->offset.y * scale};
                // The quad's lower edge takes the larger v, which keeps the glyph upright.
                quad.uvMin = {item.glyph->uvMin.x, item.glyph->uvMax.y};
                quad.uvMax = {item.glyph->uvMax.x, item.glyph->uvMin.y};
                quad.color = item.color;
                quad.scale = scale;
                quad.line = static_cast<int>(lineIndex);
                quads_.push_back(quad);
            }
            // Hidden and missing glyphs move the pen too, so the rest keep their places.
            pen += item.advance;
        }
    }
}

} // namespace engine
