#pragma once

#include <optional>
#include <string>

namespace gameserver {

// AES-128 in ECB mode with PKCS#7 padding and no IV, through OpenSSL's EVP,
// the middle layer of the encoded text. Deliberately not the game's own
// cipher, so every exchange checks one implementation against the other.
class Aes128Ecb {
public:
    // key: exactly 16 raw bytes.
    explicit Aes128Ecb(std::string key);

    std::string encrypt(const std::string& plain) const;
    // Null when the length is not whole blocks or the padding does not check out.
    std::optional<std::string> decrypt(const std::string& cipher) const;

private:
    std::optional<std::string> run(const std::string& input, bool encrypting) const;

    std::string key_;
};

}  // namespace gameserver
