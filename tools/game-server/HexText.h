#pragma once

#include <optional>
#include <string>

namespace gameserver {

// Lower-case hex, the outer layer of the encoded text.
class HexText {
public:
    static std::string encode(const std::string& bytes);
    // Accepts either case; null for an odd length or any non-hex character,
    // because a body is outside input and the server takes no guesses.
    static std::optional<std::string> decode(const std::string& hex);
};

}  // namespace gameserver
