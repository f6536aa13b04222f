#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <json/value.h>

// The settings entries of a layer's "comment" array. An entry is a keyword,
// one separator character of any kind, and a value; it is recognised by its
// first characters.
class AACommentEntry {
public:
    AACommentEntry() = delete;

    // The layer's "comment". The exporter always writes one, so a missing one
    // raises the assertion "jComment is not an array" for each reader.
    static const Json::Value& commentOf(const Json::Value& layer);
    // The string entries of a "comment" array, in order; entries of another
    // kind are outside the format and match no keyword.
    static std::vector<std::string> stringsOf(const Json::Value& comment);
    // The leadingInt of the first entry that starts with `keyword`, read
    // from `offset`; false, leaving `number` as it was, when no entry does.
    static bool firstNumberOf(const Json::Value& comment, const char* keyword, std::size_t offset, int& number);
    static bool startsWith(const std::string& entry, const char* keyword);
    // The entry's text from `offset` (0-based) on; "" when the entry is shorter.
    static std::string textFrom(const std::string& entry, std::size_t offset);
    // The text up to and after the first comma at or behind `offset`; `hasComma`
    // tells whether there was one (without, `before` is all of the text from `offset`).
    static void splitAtComma(const std::string& entry, std::size_t offset, std::string& before,
                             std::string& after, bool& hasComma);
    // Read as the C library's atoi reads text (white space, a sign, digits up
    // to the first other character, 0 without a digit), but saturated at the
    // int range where atoi's result is undefined.
    static int leadingInt(const std::string& text);
};
