#pragma once

#include <string>

namespace ZelLibs {

// Text-level crypto. Encoded text is the lower-case hex of the AES-128 ECB
// (PKCS#7) ciphertext of the zlib stream of a text; it is what the game and
// its server exchange. A key is a byte string whose first 16 bytes are used;
// a shorter one is refused with an empty result.
class CryptoUtility {
public:
    CryptoUtility() = delete;

    // The encoded text; empty when compression fails.
    static std::string encodeData(const std::string& plain, const std::string& key);
    // The plain text, or empty when the text does not decode under key or its
    // plain form is longer than maxPlain bytes (0 means 102400).
    static std::string decodeData(const std::string& hex, const std::string& key, unsigned maxPlain);

    // The same without the zlib layer.
    static std::string encodeAes(const std::string& plain, const std::string& key);
    static std::string decodeAes(const std::string& hex, const std::string& key);

    // 32 lower-case hex digits.
    static std::string encodeMd5(const std::string& text);
    // 40 lower-case hex digits of HMAC-SHA1 of data under key.
    static std::string encodeSHA1(const std::string& data, const std::string& key);
    static std::string encodeBase64(const std::string& text);
    // Empty when the length is not a multiple of 4.
    static std::string decodeBase64(const std::string& text);
};

}  // namespace ZelLibs
