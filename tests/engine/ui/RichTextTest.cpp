/*
 * Checks how tagged text is split into styled runs, and how a text label exposes the result. A
 * table of sources goes through ParseRichText with one fixed base style, and each resulting run is
 * compared field by field with a hand-written expectation. The table also covers malformed and
 * unknown tags, which have to survive as ordinary characters. The last two tests go through
 * engine::Text instead, where colour and size come from the label and parsing can be turned off.
 */
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;

constexpr Color kWhite = Color::White();
constexpr Color kRed{1.0F, 0.0F, 0.0F, 1.0F};
constexpr Color kBlue{0.0F, 0.0F, 1.0F, 1.0F};
// Relative sizes in the table are worked out from this base: "+4" expects 40 and "50%" expects 18,
// so changing it means changing those cases too.
constexpr float kBase = 36.0F;

// The defaults describe untagged text in the base style, with -1 for a run that is not a sprite. A
// case therefore names only what its tags change. The table fills the fields by position, so their
// order must not change.
struct ExpectedRun {
    std::string text;
    int sprite = -1;
    Color color = kWhite;
    float size = kBase;
    float marginLeft = 0.0F;
    float marginRight = 0.0F;
};

// The plain string leaves out both tags and sprites, while the character count includes a sprite
// as one. "<sprite index=0>100" therefore has the plain text "100" but four characters.
struct ParseCase {
    const char* name;
    std::string source;
    std::vector<ExpectedRun> runs;
    std::string plain;
    int characters;
};

// Colour and size stay at their defaults, so a sprite run is expected to carry the base style and
// an empty text.
ExpectedRun Sprite(int index) {
    return {"", index};
}

ExpectedRun Coloured(std::string text, Color color) {
    return {std::move(text), -1, color};
}

ExpectedRun Sized(std::string text, float size) {
    return {std::move(text), -1, kWhite, size};
}

// Runs are listed in source order, and text that failed to parse as a tag stays joined to its
// neighbours in one run. In "1 < 2 <color=red>!" the lone '<' belongs to the six characters before
// the real tag, and '!' makes seven. The hex alpha 80 is 128 of 255. The last case holds a
// three-byte character, so its five bytes count as three characters.
const ParseCase kParseCases[] = {
    {"plain text is one run", "Plain", {{"Plain"}}, "Plain", 5},
    {"money icon before a number", "<sprite index=0>100", {Sprite(0), {"100"}}, "100", 4},
    {"short sprite form", "x<sprite=3>", {{"x"}, Sprite(3)}, "x", 2},
    {"colour span", "a<color=red>b</color>c", {{"a"}, Coloured("b", kRed), {"c"}}, "abc", 3},
    {"nested colours restore the outer one",
     "<color=red>a<color=blue>b</color>c</color>d",
     {Coloured("a", kRed), Coloured("b", kBlue), Coloured("c", kRed), {"d"}},
     "abcd",
     4},
    {"hex colour with alpha",
     "<color=#FF000080>x</color>",
     {Coloured("x", {1.0F, 0.0F, 0.0F, 128.0F / 255.0F})},
     "x",
     1},
    {"short hex colour left open", "<color=#0f0>go", {Coloured("go", {0.0F, 1.0F, 0.0F, 1.0F})}, "go", 2},
    {"tag names ignore case and values may be quoted",
     "<COLOR=\"Red\">x</Color>",
     {Coloured("x", kRed)},
     "x",
     1},
    {"level over a small label", "12\n<size=25>lvl</size>", {{"12\n"}, Sized("lvl", 25.0F)}, "12\nlvl", 6},
    {"relative and percentage sizes",
     "<size=+4>a</size><size=50%>b",
     {Sized("a", 40.0F), Sized("b", 18.0F)},
     "ab",
     2},
    {"margins stay until closed",
     "<margin-left=10><margin-right=10><color=white>Unlock Gate first</color>",
     {{"Unlock Gate first", -1, kWhite, kBase, 10.0F, 10.0F}},
     "Unlock Gate first",
     17},
    {"margin closes", "<margin=5>a</margin>b", {{"a", -1, kWhite, kBase, 5.0F, 5.0F}, {"b"}}, "ab", 2},
    {"closing tag with nothing open is dropped", "</color>x</size>", {{"x"}}, "x", 1},
    {"unknown tag stays text", "<b>bold</b>", {{"<b>bold</b>"}}, "<b>bold</b>", 11},
    {"misspelt tag stays text", "<colr=red>x", {{"<colr=red>x"}}, "<colr=red>x", 11},
    {"empty colour stays text", "<color=>x", {{"<color=>x"}}, "<color=>x", 9},
    {"bad hex stays text", "<color=#12345>x", {{"<color=#12345>x"}}, "<color=#12345>x", 15},
    {"size that is no number stays text", "<size=big>x", {{"<size=big>x"}}, "<size=big>x", 11},
    {"sprite without index stays text", "<sprite index=x>", {{"<sprite index=x>"}}, "<sprite index=x>", 16},
    {"unclosed bracket stays text", "a <color=red", {{"a <color=red"}}, "a <color=red", 12},
    {"comparison sign before a real tag",
     "1 < 2 <color=red>!",
     {{"1 < 2 "}, Coloured("!", kRed)},
     "1 < 2 !",
     7},
    {"multi-byte characters count once", "5 \xE2\x82\xAC", {{"5 \xE2\x82\xAC"}}, "5 \xE2\x82\xAC", 3},
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, RunsPlainTextAndCharacterCount) {
    const ParseCase& c = GetParam();
    const RichText parsed = engine::ParseRichText(c.source, {kWhite, kBase});
    EXPECT_EQ(parsed.plainText, c.plain);
    EXPECT_EQ(parsed.characterCount, c.characters);
    // The loop below indexes both lists by the expected size, so a different number of runs has to
    // end the test here.
    ASSERT_EQ(parsed.runs.size(), c.runs.size());
    // Each run must start where the previous one ended. For the nested colours the expected starts
    // are 0, 1, 2 and 3.
    int firstCharacter = 0;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        const TextRun& run = parsed.runs[i];
        const ExpectedRun& expected = c.runs[i];
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(run.text, expected.text);
        EXPECT_EQ(run.spriteIndex, expected.sprite);
        EXPECT_FLOAT_EQ(run.color.r, expected.color.r);
        EXPECT_FLOAT_EQ(run.color.g, expected.color.g);
        EXPECT_FLOAT_EQ(run.color.b, expected.color.b);
        EXPECT_FLOAT_EQ(run.color.a, expected.color.a);
        EXPECT_FLOAT_EQ(run.fontSize, expected.size);
        EXPECT_FLOAT_EQ(run.marginLeft, expected.marginLeft);
        EXPECT_FLOAT_EQ(run.marginRight, expected.marginRight);
        EXPECT_EQ(run.firstCharacter, firstCharacter);
        firstCharacter += run.characterCount;
    }
    // The lengths of the runs must add up to the total, so no character is lost or counted twice.
    EXPECT_EQ(firstCharacter, c.characters);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique, so descriptions must still differ once converted.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return uitest::CaseName(info.param.name); });

// The label's own colour and size take the place of the base style passed in by the table test:
// "+2" on a size of 20 gives 22, and the untagged "a" stays blue.
TEST(RichText, LabelStyleIsTheBaseOfItsRuns) {
    testsupport::TestWorld tw;
    auto* label = tw->CreateObject("Label").AddComponent<engine::Text>();
    label->color = kBlue;
    label->fontSize = 20.0F;
    label->text = "a<size=+2>b";
    ASSERT_EQ(label->Parsed().runs.size(), 2U);
    EXPECT_EQ(label->Parsed().runs[0].color, kBlue);
    EXPECT_FLOAT_EQ(label->Parsed().runs[1].fontSize, 22.0F);
    // A change of text or style is picked up by the next read.
    label->text = "<color=red>c";
    EXPECT_EQ(label->Parsed().runs[0].color, kRed);
    EXPECT_EQ(label->plainText(), "c");
}

TEST(RichText, LabelWithoutRichTextKeepsTagsAsCharacters) {
    testsupport::TestWorld tw;
    auto* label = tw->CreateObject("Label").AddComponent<engine::Text>();
    label->richText = false;
    label->text = "<sprite index=0>5";
    EXPECT_EQ(label->plainText(), "<sprite index=0>5");
    // With parsing off, the sixteen characters of the tag count like any others, and the "5" makes
    // seventeen.
    EXPECT_EQ(label->characterCount(), 17);
    label->maxVisibleCharacters = 4;
    EXPECT_EQ(label->visibleCharacterCount(), 4);
}

} // namespace
