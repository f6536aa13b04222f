#pragma once

#include <optional>
#include <string>

// The encoded text form built here from OpenSSL and zlib directly, apart from
// the server's own codec, so that every exchange checks the server against an
// encoder it does not share code with.
namespace OracleCodec {

std::string encode(const std::string& plain, const std::string& key);
// Null when the text is not hex, the padding or the zlib stream fails, or the
// plain text is longer than the game's cap of 102400 bytes.
std::optional<std::string> decode(const std::string& hex, const std::string& key);

std::string toHex(const std::string& bytes);
std::string fromHex(const std::string& hex);

}  // namespace OracleCodec
