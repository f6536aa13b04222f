#pragma once

#include <cstddef>
#include <string>

#include "engine/Value.h"

namespace engine {

// Apple XML property lists: dict, array, string, integer, real, true, false.
class Plist {
public:
    // The largest property list read: the settings and sprite sheets are a
    // few kilobytes, and parsing takes many times a file's size in memory.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    // Parses the text; on failure returns false and says why in `error`.
    static bool parse(const std::string& text, Value& root, std::string& error);

    // The XML text of a property list holding `root`. A value of no type has
    // no form of its own in a property list and is written as an empty string.
    static std::string write(const Value& root);
};

}  // namespace engine
