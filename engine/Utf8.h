#pragma once

#include <string>

namespace engine {

// The code points of UTF-8 text. A malformed, overlong or truncated sequence
// becomes one U+FFFD for its first byte, so damaged text still lays out.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine
