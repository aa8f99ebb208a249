/*
 * Runs IsValidUtf8 over a table of byte strings, well-formed ones first, then sequences broken in
 * different ways.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Utf8, AcceptsWellFormedTextAndRefusesBrokenSequences) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The last row splits its literal because a hex escape swallows every hex digit after it: an A
    // written straight on would join \x82.
    const Case cases[] = {
        {"", true},
        {"Faster Check-in", true},
        {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9b\xab", true},
        {"Caf\xe9", false},          // Latin-1
        {"\xc3", false},             // cut short
        {"\x80", false},             // stray continuation
        {"\xc0\xaf", false},         // overlong
        {"\xe0\x80\xaf", false},     // overlong, three bytes
        {"\xed\xa0\x80", false},     // surrogate
        {"\xf4\x90\x80\x80", false}, // past U+10FFFF
        {"\xe2\x82"
         "A",
         false}, // continuation missing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
    }
}

} // namespace
