/*
 * Runs a table of byte strings through engine::decodeUtf8 and compares the UTF-32 results: valid
 * forms of one to four bytes, then malformed input, where every damaged byte yields a U+FFFD of
 * its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace {

TEST(EngineUtf8, DecodeUtf8_ValidTextAndEachKindOfDamage)
{
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // The row with the stray byte splits its literal before b because a hex escape swallows every
    // hex digit after it, so \x80b would be one escape.
    const std::vector<Case> cases = {
        {"", U""},
        {"+15", U"+15"},
        {"\xE6\x8F\x90\xE7\xA4\xBA", U"\u63D0\u793A"},       // 提示
        {"\xC3\xA9\xF0\x9F\x98\x80", U"\u00E9\U0001F600"},  // 2- and 4-byte forms
        {"a\x80" "b", U"a\uFFFD" "b"},                       // stray continuation byte
        {"\xE6\x8F", U"\uFFFD\uFFFD"},                       // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                       // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},             // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},   // beyond U+10FFFF
        {"\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::decodeUtf8(c.text), c.expected) << "input of " << c.text.size() << " bytes";
    }
}

}  // namespace
