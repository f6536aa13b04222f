#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// OpenSSL's answers for the same operations, to check ours against code we did not write.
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

inline std::vector<unsigned char> fromHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

inline std::string toHex(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

inline std::vector<unsigned char> of(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

}  // namespace TestBytes
