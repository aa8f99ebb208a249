/*
 * Checks how rich text becomes positioned glyph quads: wrapping, alignment, icons, partial reveal,
 * sizes and broken UTF-8. The fixture parses a source string with a default style and passes the
 * result to the layout together with a rectangle, and the tests then read the quads and the line
 * count of that latest call. Positions have y growing upwards, and spaces produce no quad, so the
 * expected counts are those of the visible characters. The decoder of code points is tested on its
 * own and needs no fonts.
 */
#include "engine/render/TextLayout.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/UiGeometry.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::TextAlignment;

// Text laid out with the Debian fonts; skipped where they are not installed.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!atlas_.LoadDefaultFonts()) {
            GTEST_SKIP() << "the DejaVu and Font Awesome fonts are not installed";
        }
    }

    std::span<const engine::GlyphQuad> Layout(const std::string& source, const engine::Rect& rect,
                                              TextAlignment alignment = TextAlignment::TopLeft,
                                              bool wrap = true, int maxVisible = -1) {
        // Text without tags is white at size 20, the base that the widths and the size tag below
        // are measured against. A maxVisible of -1 draws the whole text.
        rich_ = engine::ParseRichText(source, {engine::Color::White(), 20.0F});
        return layout_.Layout(rich_, rect, alignment, wrap, maxVisible, 1.0F);
    }

    engine::GlyphAtlas atlas_;
    engine::TextLayout layout_{atlas_};
    engine::RichText rich_;
};

float Right(std::span<const engine::GlyphQuad> quads) {
    // Starts far to the left so that the first quad replaces it; an empty span returns this start
    // value.
    float right = -1e9F;
    for (const auto& quad : quads) {
        right = std::max(right, quad.max.x);
    }
    return right;
}

TEST_F(TextLayoutTest, WordsWrapAtSpacesWithinTheWidth) {
    const auto wide = Layout("ready for take off", {0, 0, 1000, 100});
    EXPECT_EQ(layout_.lineCount(), 1);
    // The 5 + 3 + 4 + 3 letters make 15 quads; the three spaces add none.
    EXPECT_EQ(wide.size(), 15U);
    const auto narrow = Layout("ready for take off", {0, 0, 90, 100});
    EXPECT_GT(layout_.lineCount(), 1);
    EXPECT_LE(Right(narrow), 90.0F + 1.0F);
    // No word is split while it fits a line of its own.
    for (std::size_t i = 1; i < narrow.size(); ++i) {
        // Where two neighbouring glyphs lie on different lines, the later one has to start further
        // left than the one before it.
        if (narrow[i].line != narrow[i - 1].line) {
            EXPECT_LT(narrow[i].min.x, narrow[i - 1].min.x);
        }
    }
    // The same narrow width with wrapping off: the text stays on one line and may run past the
    // rectangle.
    Layout("ready for take off", {0, 0, 90, 100}, TextAlignment::TopLeft, false);
    EXPECT_EQ(layout_.lineCount(), 1);
}

TEST_F(TextLayoutTest, LongWordsBreakAndNewlinesStartLines) {
    const auto quads = Layout("aaaaaaaaaaaaaaaaaaaa", {0, 0, 50, 100});
    // Twenty letters without a space cannot wrap between words, so the word itself is broken. The
    // 20 quads below show that no letter is lost at a break.
    EXPECT_GT(layout_.lineCount(), 2);
    EXPECT_EQ(quads.size(), 20U);
    Layout("one\ntwo\n", {0, 0, 500, 100});
    // The newline at the end opens a third line although nothing stands on it.
    EXPECT_EQ(layout_.lineCount(), 3);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    const engine::Rect rect{10, 20, 300, 200};
    struct AlignmentCase {
        TextAlignment alignment;
        float expectedCenterX;
        float expectedCenterY;
    };
    // The rectangle's centre is 10 + 300 / 2 = 160 across and 20 + 200 / 2 = 120 up. The corner
    // cases are checked against the rectangle's edges instead, so their -1 values are not read.
    const AlignmentCase cases[] = {{TextAlignment::Center, 160, 120},
                                   {TextAlignment::TopRight, -1, -1},
                                   {TextAlignment::BottomLeft, -1, -1}};
    for (const AlignmentCase& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.alignment));
        const auto quads = Layout("Hello", rect, test.alignment);
        ASSERT_EQ(quads.size(), 5U);
        const float left = quads.front().min.x;
        const float right = Right(quads);
        float bottom = 1e9F;
        float top = -1e9F;
        for (const auto& quad : quads) {
            bottom = std::min(bottom, quad.min.y);
            top = std::max(top, quad.max.y);
        }
        if (test.alignment == TextAlignment::Center) {
            EXPECT_NEAR(0.5F * (left + right), test.expectedCenterX, 3.0F);
            EXPECT_NEAR(0.5F * (bottom + top), test.expectedCenterY, 6.0F);
        } else if (test.alignment == TextAlignment::TopRight) {
            EXPECT_NEAR(right, rect.x + rect.width, 4.0F);
            EXPECT_LE(top, rect.y + rect.height + 1.0F);
            // With the rectangle's upper edge at 220, the highest glyph has to end between 200 and
            // 221, within about one line of that edge.
            EXPECT_GT(top, rect.y + rect.height - 20.0F);
        } else {
            EXPECT_NEAR(left, rect.x, 4.0F);
            // The lower edge is at 20; the glyphs may start anywhere from 14 up to just under 30.
            EXPECT_GE(bottom, rect.y - 6.0F);
            EXPECT_LT(bottom, rect.y + 10.0F);
        }
    }
}

TEST_F(TextLayoutTest, MoneySpriteIsAnIconGlyphInTheRunsColour) {
    const auto plain = Layout("100", {0, 0, 500, 100});
    ASSERT_EQ(plain.size(), 3U);
    const float plainWidth = Right(plain) - plain.front().min.x;
    const auto money = Layout("<color=#00FF00><sprite index=0></color>100", {0, 0, 500, 100});
    // One quad for the icon and three for the digits.
    ASSERT_EQ(money.size(), 4U);
    EXPECT_EQ(money.front().color, (engine::Color{0.0F, 1.0F, 0.0F, 1.0F}));
    // The icon has to take up room of its own in front of the digits instead of being drawn over
    // them.
    EXPECT_GT(Right(money) - money.front().min.x, plainWidth + 10.0F);
    EXPECT_NE(atlas_.Find(engine::FontKind::Icons, engine::NamedIcon("money")), nullptr);
}

// A code point in one of the font's gaps would draw nothing at all.
TEST_F(TextLayoutTest, EveryNamedIconIsAGlyphOfTheIconFont) {
    for (const engine::NamedIconEntry& icon : engine::NamedIcons()) {
        SCOPED_TRACE(std::string(icon.name));
        EXPECT_NE(atlas_.Find(engine::FontKind::Icons, icon.codePoint), nullptr);
    }
    EXPECT_EQ(atlas_.Find(engine::FontKind::Icons, 0xF00F), nullptr);
}

TEST_F(TextLayoutTest, OnlyTheVisibleCharactersAreDrawnWithoutReflowing) {
    const auto all = Layout("Gate 12", {0, 0, 500, 100});
    ASSERT_EQ(all.size(), 6U);
    // The position is copied here and compared at the end with the centred text.
    const glm::vec2 firstAt = all.front().min;
    // Three of the six glyphs are shown, but the line is centred by the width of the whole text.
    // Text revealed bit by bit therefore does not shift as it grows.
    const auto some = Layout("Gate 12", {0, 0, 500, 100}, TextAlignment::Center, true, 3);
    EXPECT_EQ(some.size(), 3U);
    const auto centered = Layout("Gate 12", {0, 0, 500, 100}, TextAlignment::Center);
    EXPECT_EQ(some.front().min, centered.front().min);
    // Shows that centring really moved the text; otherwise the equal positions above would prove
    // nothing.
    EXPECT_NE(firstAt, centered.front().min);
    EXPECT_TRUE(Layout("Gate 12", {0, 0, 500, 100}, TextAlignment::Center, true, 0).empty());
}

TEST_F(TextLayoutTest, SizesScaleGlyphsAndBrokenUtf8IsReplaced) {
    const auto small = Layout("W", {0, 0, 500, 100});
    const float smallWidth = small.front().max.x - small.front().min.x;
    const auto big = Layout("<size=40>W</size>", {0, 0, 500, 100});
    // Size 40 against the default 20 doubles the width of the quad.
    EXPECT_NEAR(big.front().max.x - big.front().min.x, 2.0F * smallWidth, 0.01F);
    // A lone continuation byte and a cut-off sequence: drawn as stand-ins, never read past the end.
    EXPECT_EQ(Layout("a\x80"
                     "b\xE2\x82",
                     {0, 0, 500, 100})
                  .size(),
              4U);
}

TEST(Utf8, CodePointsDecodeAndBrokenSequencesAreReplaced) {
    // Sequences of one, two, three and four bytes, then a byte that can never occur in UTF-8. For
    // example C3 A9 gives 3 * 64 + 0x29 = 0xE9.
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9B\xAB\xFF";
    std::size_t at = 0;
    std::vector<char32_t> decoded;
    while (at < text.size()) {
        // The call moves the position forward. It has to do so for a broken byte as well, or this
        // loop would never end.
        decoded.push_back(engine::NextCodePoint(text, at));
    }
    EXPECT_EQ(decoded, (std::vector<char32_t>{U'A', 0xE9, 0x20AC, 0x1F6EB, 0xFFFD}));
}

} // namespace
