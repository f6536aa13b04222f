#pragma once

#include <string>

#include "engine/Value.h"

namespace engine {

// Apple XML property lists: dict, array, string, integer, real, true, false.
class Plist {
public:
    // Parses the text; on failure returns false and says why in `error`.
    static bool parse(const std::string& text, Value& root, std::string& error);

    // The XML text of a property list holding `root`. A value of no type has
    // no form of its own in a property list and is written as an empty string.
    static std::string write(const Value& root);
};

}  // namespace engine
