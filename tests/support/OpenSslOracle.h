#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

// OpenSSL's and zlib's answers for the same operations as the game's, to
// check ours, the server's and the files they write against code we did not
// write.
namespace OpenSslOracle {

using Bytes = std::vector<unsigned char>;

// AES-128-ECB with PKCS#7 padding.
Bytes encryptEcb(const Bytes& key, const Bytes& plain);
// AES-128-ECB of whole blocks, no padding.
Bytes encryptBlocks(const Bytes& key, const Bytes& blocks);
Bytes decryptBlocks(const Bytes& key, const Bytes& blocks);
Bytes md5(const Bytes& data);
Bytes sha1(const Bytes& data);
Bytes hmacSha1(const Bytes& key, const Bytes& data);
std::string base64(const Bytes& data);

// The blob of a save value and of the confirmation queue: zlib `compress` at
// the default level, then AES-128-ECB with PKCS#7.
std::string encodeBlob(const std::string& text, const std::string& key);
// The reverse; null when the blob does not decipher or inflate, or the text
// is longer than the game's cap of 102400 bytes.
std::optional<std::string> decodeBlob(const std::string& blob, const std::string& key);

// The encoded text form of request and reply bodies: the blob in lower-case hex.
std::string encode(const std::string& plain, const std::string& key);
// Null when the text is not whole blocks of hex or the blob does not decode.
std::optional<std::string> decode(const std::string& hex, const std::string& key);

std::string toHex(const std::string& bytes);
std::string fromHex(const std::string& hex);

}  // namespace OpenSslOracle

namespace TestBytes {

inline std::vector<unsigned char> random(std::mt19937& generator, std::size_t length)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<unsigned char> bytes(length);
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(byte(generator));
    }
    return bytes;
}

inline std::vector<unsigned char> of(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

inline std::vector<unsigned char> fromHex(const std::string& hex)
{
    return of(OpenSslOracle::fromHex(hex));
}

inline std::string toHex(const std::vector<unsigned char>& bytes)
{
    return OpenSslOracle::toHex(std::string(bytes.begin(), bytes.end()));
}

}  // namespace TestBytes
