#pragma once

#include <string>

#include "engine/Value.h"

namespace engine {

// Apple XML property lists: dict, array, string, integer, real, true, false.
class Plist {
public:
    // Parses the text; on failure returns false and says why in `error`.
    static bool parse(const std::string& text, Value& root, std::string& error);
};

}  // namespace engine
