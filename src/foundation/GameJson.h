#pragma once

#include <string>

#include <json/value.h>

// JSON text as the game and its server exchange it, and safe reading of
// members from JSON that came from outside.
class GameJson {
public:
    GameJson() = delete;

    // The compact form: one line, members in the order of their names, a
    // final line feed. Request bodies and the confirmation queue file hold it.
    static std::string write(const Json::Value& value);
    // False, leaving root null, when the text is not JSON or nests deeper
    // than the reader allows. Comments are allowed.
    static bool parse(const std::string& text, Json::Value& root);

    // The member, or null when `object` is not an object or lacks it.
    static const Json::Value* member(const Json::Value& object, const char* key);
    // True, with the value, when the member is a JSON integer that fits an int.
    static bool readInt(const Json::Value& object, const char* key, int& value);
    // The member as an int; `fallback` when it is missing or not an integer.
    static int intOr(const Json::Value& object, const char* key, int fallback);
};
