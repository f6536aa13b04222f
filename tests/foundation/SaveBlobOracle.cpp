/*
 * Turns text into a save-value blob and back through OpenSSL and zlib alone. Encoding compresses
 * and then encrypts, decoding undoes the two steps in reverse order, and both share one cipher
 * routine whose direction is a flag. Nothing is kept between calls.
 */
#include "SaveBlobOracle.h"

#include <memory>

#include <openssl/evp.h>
#include <zlib.h>

namespace SaveBlobOracle {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The key must hold at least 16 bytes: OpenSSL gets a bare pointer and reads that many. ECB uses
// no IV, hence the second null.
bool runCipher(bool isEncrypting, const std::string& input, const std::string& key, std::string& output)
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr,
                                      isEncrypting ? 1 : 0) != 1) {
        return false;
    }
    // Padding adds up to 16 bytes and decryption may want a spare block, so 32 covers both; 20
    // bytes in become 32 out.
    output.assign(input.size() + 32, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return false;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return true;
}

}  // namespace

std::string encode(const std::string& text, const std::string& key)
{
    uLongf length = compressBound(static_cast<uLong>(text.size()));
    std::string compressed(length, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &length, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    compressed.resize(length);
    std::string blob;
    runCipher(true, compressed, key, blob);
    return blob;
}

bool decode(const std::string& blob, const std::string& key, std::string& text)
{
    std::string compressed;
    if (!runCipher(false, blob, key, compressed)) {
        return false;
    }
    // Text over 65536 bytes does not fit, so uncompress fails and decode returns false.
    std::string inflated(1 << 16, '\0');
    uLongf length = static_cast<uLongf>(inflated.size());
    if (uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length,
                   reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size())) != Z_OK) {
        return false;
    }
    text.assign(inflated.data(), length);
    return true;
}

std::string toHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned, so that the shift yields 0 to 15; a negative char would index outside the digits.
    for (const unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

}  // namespace SaveBlobOracle
