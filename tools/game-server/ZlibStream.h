#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace gameserver {

// The zlib stream (RFC 1950), the inner layer of the encoded text.
class ZlibStream {
public:
    // At zlib's default level, as the game compresses.
    static std::optional<std::string> compress(const std::string& plain);
    // Null when the stream does not check out or holds more than maxPlain bytes.
    static std::optional<std::string> uncompress(const std::string& stream, std::size_t maxPlain);
};

}  // namespace gameserver
