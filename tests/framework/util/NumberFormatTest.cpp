/*
 * Checks the short number texts made by ExtensionMethods::Format and NumberFormatter::Do, then the
 * list and arithmetic helpers. Most tests create a TestWorld because the decimal separator and the
 * random generator are set up through it. The tables of cases pin down rounding at the limits,
 * where the two formatters differ.
 */
#include "framework/util/ExtensionMethods.h"
#include "framework/util/NumberFormatter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

TEST(NumberFormat, FormatOfFloats) {
    TestWorld tw;
    // Below 10000 the number is rounded to a whole one, halves away from zero; from there on it
    // gets a suffix and at most one decimal. The suffix is chosen before rounding, which is why
    // 9999.6 gives 10000 and 999999 gives 1000K.
    const std::pair<float, const char*> cases[] = {
        {0.0F, "0"},          {9999.4F, "9999"},   {9999.6F, "10000"}, {10000.0F, "10K"},
        {-25000.0F, "-25K"},  {12345.0F, "12.3K"}, {15000.0F, "15K"},  {2500000.0F, "2.5M"},
        {999999.0F, "1000K"}, {1.2e9F, "1.2B"},    {2.5F, "3"},        {-2.5F, "-3"},
        {12.4F, "12"},        {10050.0F, "10.1K"}, {-1.5e9F, "-1.5B"},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(ExtensionMethods::Format(number), expected) << number;
    }
}

TEST(NumberFormat, FormatOfIntsDropsTheRemainder) {
    TestWorld tw;
    // Whole division cuts off the rest, so 1999999 becomes 1M and 999999 stays at 999K, where the
    // float version would round up.
    const std::pair<int, const char*> cases[] = {
        {9999, "9999"},  {10000, "10K"},  {12345, "12K"},   {1999999, "1M"},    {999999, "999K"},
        {2000000, "2M"}, {2500000, "2M"}, {-25000, "-25K"}, {2147483647, "2B"},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(ExtensionMethods::Format(number), expected) << number;
    }
}

TEST(NumberFormat, NumberFormatterSuffixes) {
    TestWorld tw;
    struct Case {
        float value;
        bool integerFormat;
        const char* expected;
    };
    // Suffixes start at 1000 here, and rounding comes first, so 999.6 becomes 1K. The integer flag
    // drops the decimal, turning 1.25 into 1.
    const Case cases[] = {
        {999.0F, false, "999"},   {999.6F, false, "1K"},     {1000.0F, false, "1K"},
        {1250.0F, false, "1.3K"}, {1250.0F, true, "1K"},     {15300000.0F, false, "15.3M"},
        {4.2e12F, false, "4.2T"}, {7e15F, false, "7aa"},     {-1234.0F, false, "-1.2K"},
        {12.0F, false, "12"},     {3.4e38F, false, "340ah"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormatter::Do(c.value, c.integerFormat), c.expected) << c.value;
    }
    const auto& suffixes = NumberFormatter::suffixes();
    // Entry 0 stands for thousands, so a power of 1000 uses the entry one below it: 7e15 is 7 *
    // 1000^5 and takes entry 4. The 26 * 26 letter pairs then fill entries 4 to 679.
    EXPECT_EQ(suffixes[4], "aa");
    EXPECT_EQ(suffixes[29], "az");
    EXPECT_EQ(suffixes[30], "ba");
    EXPECT_EQ(suffixes[679], "zz");
    EXPECT_TRUE(suffixes[680].empty());
    EXPECT_TRUE(suffixes[701].empty());
}

TEST(NumberFormat, TheCulturesDecimalSeparatorIsUsed) {
    TestWorld tw;
    tw->SetCulture(engine::Culture{','});
    EXPECT_EQ(ExtensionMethods::Format(12345.0F), "12,3K");
    EXPECT_EQ(NumberFormatter::Do(1250.0F, false), "1,3K");
    // Integers have no decimals, so the separator does not show up.
    EXPECT_EQ(ExtensionMethods::Format(2500000), "2M");
}

TEST(Collections, RandomPicksAndShuffles) {
    TestWorld tw;
    EXPECT_EQ(ExtensionMethods::Random(std::vector<int>{}), 0) << "an empty list gives none";
    const std::vector<int> values{4, 8, 15};
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i) {
        const int picked = ExtensionMethods::Random(values);
        // The position of the value in the list serves as the counter's index, so a pick from
        // outside the list would run past the end of seen.
        seen[static_cast<std::size_t>(std::find(values.begin(), values.end(), picked) - values.begin())]++;
    }
    for (const int count : seen) {
        // An even spread would give about 100 each, so 50 leaves ample room for chance.
        EXPECT_GT(count, 50);
    }

    // This is a copy of the generator, so drawing from it later shows what the real one would give
    // if the shuffle had used no number.
    engine::Random before = ExtensionMethods::rng();
    std::vector<int> single{42};
    ExtensionMethods::Shuffle(single);
    EXPECT_EQ(single, (std::vector<int>{42}));
    EXPECT_EQ(before.NextBits(), ExtensionMethods::rng().NextBits()) << "a one-element shuffle draws nothing";

    const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> shuffled = ExtensionMethods::ShuffleAlloc(source);
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The source is in ascending order, so sorting the result must restore it if no element was
    // lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, source);
}

TEST(Collections, ShufflesRepeatWithTheSeed) {
    std::vector<int> first;
    std::vector<int> second;
    // Each round builds a new world with the same seed, which has to restart the generator for the
    // two orders to match.
    for (std::vector<int>* out : {&first, &second}) {
        testsupport::TestWorldOptions options;
        options.seed = 99;
        TestWorld tw(options);
        *out = ExtensionMethods::ShuffleAlloc(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    EXPECT_EQ(first, second);
}

TEST(Arithmetic, MapExtrapolatesAndVectorsSwizzle) {
    EXPECT_FLOAT_EQ(ExtensionMethods::Map(5.0F, 0.0F, 10.0F, 100.0F, 200.0F), 150.0F);
    // The value 20 lies twice the input range from its start, so the result is 100 + 2 * 100 = 300
    // and is not clamped to 200.
    EXPECT_FLOAT_EQ(ExtensionMethods::Map(20.0F, 0.0F, 10.0F, 100.0F, 200.0F), 300.0F);
    EXPECT_EQ(ExtensionMethods::ToVector3XZ({2.0F, 3.0F}), glm::vec3(2.0F, 0.0F, 3.0F));
    // The second argument is a bit position counted from zero: 0b1010 has bits 1 and 3 set.
    EXPECT_TRUE(ExtensionMethods::Contains(0b1010, 3));
    EXPECT_FALSE(ExtensionMethods::Contains(0b1010, 2));
}

} // namespace
