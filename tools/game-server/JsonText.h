#pragma once

#include <json/value.h>

#include <optional>
#include <string>

namespace gameserver {

class JsonText {
public:
    // Strict: one value, no comments, no duplicate member names (which would
    // leave it open which of two amounts counts); nullopt for any text it
    // refuses, nesting past the reader's limit included.
    static std::optional<Json::Value> parse(const std::string& text);
    // Compact, one line.
    static std::string write(const Json::Value& value);
};

}  // namespace gameserver
