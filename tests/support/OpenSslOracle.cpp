/*
 * Wraps OpenSSL and zlib so that tests can compare results with them. The ciphers all go through
 * runCipher, which reports refusal as null; the Bytes functions turn that into an exception, while
 * decodeBlob and decode pass it on, since bad input is an answer there. Encoding compresses,
 * encrypts and then writes hex, and decoding undoes these steps in the opposite order.
 */
#include "OpenSslOracle.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

namespace OpenSslOracle {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The game's cap on a decoded text.
constexpr uLongf kMostPlainBytes = 102400;
// An AES block is 16 bytes, and each byte takes two digits.
constexpr std::size_t kHexDigitsPerBlock = 32;

// AES-128-ECB over bytes; null when OpenSSL refuses (a wrong padding, a partial block).
std::optional<std::string> runCipher(const std::string& key, const std::string& input, bool isEncrypting,
                                     bool isPadded)
{
    // `key` must hold at least 16 bytes: OpenSSL gets only a pointer and reads that many.
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Room for padding, which adds up to a whole block: 16 bytes of input become 32.
    std::string output(input.size() + 32, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    // The steps run in this order and stop at the first failure. The final call writes behind what
    // the update wrote, and it is the one that notices wrong padding or, without padding, a
    // partial block.
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr,
                          reinterpret_cast<const unsigned char*>(key.data()), nullptr, isEncrypting ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), isPadded ? 1 : 0) != 1 ||
        EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

Bytes runCipherOrThrow(const Bytes& key, const Bytes& input, bool isEncrypting, bool isPadded)
{
    const std::optional<std::string> output = runCipher(std::string(key.begin(), key.end()),
                                                        std::string(input.begin(), input.end()), isEncrypting, isPadded);
    if (!output) {
        throw std::runtime_error("AES-128-ECB refused the input");
    }
    return TestBytes::of(*output);
}

Bytes digest(const EVP_MD* type, const Bytes& data)
{
    // Sized for the largest digest, then cut to the length OpenSSL reports: 16 bytes for MD5, 20
    // for SHA-1.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, type, nullptr) != 1) {
        throw std::runtime_error("EVP_Digest");
    }
    out.resize(length);
    return out;
}

}  // namespace

Bytes encryptEcb(const Bytes& key, const Bytes& plain)
{
    return runCipherOrThrow(key, plain, true, true);
}

Bytes encryptBlocks(const Bytes& key, const Bytes& blocks)
{
    return runCipherOrThrow(key, blocks, true, false);
}

Bytes decryptBlocks(const Bytes& key, const Bytes& blocks)
{
    return runCipherOrThrow(key, blocks, false, false);
}

Bytes md5(const Bytes& data)
{
    return digest(EVP_md5(), data);
}

Bytes sha1(const Bytes& data)
{
    return digest(EVP_sha1(), data);
}

Bytes hmacSha1(const Bytes& key, const Bytes& data)
{
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned length = 0;
    if (HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), out.data(), &length) ==
        nullptr) {
        throw std::runtime_error("HMAC");
    }
    out.resize(length);
    return out;
}

std::string base64(const Bytes& data)
{
    // Four characters for every three bytes begun, plus the NUL that EVP_EncodeBlock writes: 4
    // bytes need 9, and the resize below leaves 8.
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(), static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string encodeBlob(const std::string& text, const std::string& key)
{
    // The worst-case size goes in as the capacity; compress sets it to the size really used.
    uLongf length = compressBound(static_cast<uLong>(text.size()));
    std::string compressed(length, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &length, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    compressed.resize(length);
    return runCipher(key, compressed, true, true).value_or(std::string());
}

std::optional<std::string> decodeBlob(const std::string& blob, const std::string& key)
{
    // A wrong key can leave valid padding by chance; uncompress then has to turn the bytes away.
    const std::optional<std::string> compressed = runCipher(key, blob, false, true);
    if (!compressed) {
        return std::nullopt;
    }
    // Capacity on the way in, true size on the way out. A text of exactly 102400 bytes fits; one
    // byte more makes uncompress fail.
    uLongf length = kMostPlainBytes;
    std::string text(length, '\0');
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &length, reinterpret_cast<const Bytef*>(compressed->data()),
                   static_cast<uLong>(compressed->size())) != Z_OK) {
        return std::nullopt;
    }
    text.resize(length);
    return text;
}

std::string encode(const std::string& plain, const std::string& key)
{
    return toHex(encodeBlob(plain, key));
}

std::optional<std::string> decode(const std::string& hex, const std::string& key)
{
    // Checked before fromHex, whose std::stoi throws on a pair that does not start with a number.
    // Empty text is refused because even the smallest padded blob fills one block.
    if (hex.empty() || hex.size() % kHexDigitsPerBlock != 0 ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    return decodeBlob(fromHex(hex), key);
}

std::string toHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned keeps the shifted value within 0 to 15: byte 0xa7 gives "a7".
    for (const unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    // An odd last digit is ignored: "abc" gives the single byte 0xab.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

}  // namespace OpenSslOracle
