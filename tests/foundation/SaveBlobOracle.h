#pragma once

#include <string>

// The save-value blob made with OpenSSL and zlib, to check the game's own
// encoder and the files it writes against code we did not write.
namespace SaveBlobOracle {

// zlib `compress` at the default level, then AES-128-ECB with PKCS#7.
std::string encode(const std::string& text, const std::string& key);
// The reverse; false when the blob does not decipher or inflate.
bool decode(const std::string& blob, const std::string& key, std::string& text);

std::string toHex(const std::string& bytes);

}  // namespace SaveBlobOracle
