/*
 * Joins the byte-level ciphers, digests and zlib into operations that take and return strings,
 * keeping no state between calls. encodeData compresses, enciphers and writes hex. decodeData goes
 * the other way in chunks: it deciphers the last block first to learn the padding, then feeds the
 * rest to an inflater with a cap. encodeAes and decodeAes leave zlib out and work on whole
 * buffers. The AES operations check the key length before anything reads the key, and refused
 * input gives an empty string.
 */
#include "ZelLibs/CryptoUtility.h"

#include <algorithm>
#include <climits>
#include <vector>

#include <zlib.h>

#include "ZelLibs/AES.h"
#include "ZelLibs/AesEcb.h"
#include "ZelLibs/Base64.h"
#include "ZelLibs/CappedInflater.h"
#include "ZelLibs/MD5.h"
#include "ZelLibs/SHA1.h"
#include "ZelLibs/ZelPCryptoUtility.h"
#include "engine/Log.h"

namespace ZelLibs {

namespace {

constexpr std::size_t kBlock = AES::kBlockSize;
// Two hex digits per byte, so 32 digits make a block.
constexpr std::size_t kHexPerBlock = 2 * kBlock;
// 100 KiB: the largest reply or kept text the game reads.
constexpr unsigned kDefaultMaxPlain = 102400;
// Ciphertext is deciphered and inflated this much at a time, so decoding
// holds no buffer in proportion to the input.
constexpr std::size_t kChunkBlocks = 256;
// Results are counted in int by the byte layer.
constexpr std::size_t kLargestCipherInput = INT_MAX - kBlock;

// A view into the string, valid only while text lives unchanged.
const unsigned char* bytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Callers pass the bare key pointer on without a length, so this check is what keeps the cipher
// from reading past a short key. Longer keys pass.
bool hasWholeKey(const std::string& key, const char* where)
{
    if (key.size() >= AES::kKeySize) {
        return true;
    }
    engine::log("CryptoUtility::%s: key of %zu bytes, needs %u", where, key.size(), AES::kKeySize);
    return false;
}

std::string encipherToHex(const unsigned char* data, std::size_t length, const std::string& key)
{
    // PKCS#7 adds 1 to 16 bytes, so there is room for one block beyond the full ones: 15 bytes
    // need 16, and 16 bytes need 32.
    std::vector<unsigned char> cipher((length / kBlock + 1) * kBlock);
    const int written =
        ZelPCryptoUtility::encodeAES128(data, static_cast<unsigned>(length), bytesOf(key), cipher.data());
    return ZelPCryptoUtility::byteToHexString(cipher.data(), static_cast<unsigned>(written));
}

// Turns blocks [first, first + count) of the hex text into bytes and deciphers them.
void decipherHexBlocks(const std::string& hex, std::size_t first, std::size_t count, AesEcb& cipher,
                       unsigned char* out)
{
    const std::size_t start = first * kHexPerBlock;
    // An odd digit count can leave the last block one digit short: 31 digits count as one block,
    // and the minimum keeps the read inside the text.
    ZelPCryptoUtility::hexStringToByte(hex.data() + start, std::min(count * kHexPerBlock, hex.size() - start), out);
    cipher.decrypt(out, out, count);
}

// Feeds the first streamLength deciphered bytes to the inflater, a chunk at a
// time, until the stream ends or fails.
void inflateDeciphered(const std::string& hex, std::size_t streamLength, AesEcb& cipher, CappedInflater& inflater)
{
    // 256 blocks of 16 bytes, 4096 bytes on the stack.
    unsigned char chunk[kChunkBlocks * kBlock];
    for (std::size_t offset = 0; offset < streamLength && !inflater.isFinished(); offset += sizeof chunk) {
        const std::size_t length = std::min(sizeof chunk, streamLength - offset);
        // Deciphering needs whole blocks, while the inflater must see only stream bytes. For a
        // streamLength of 5000 the second chunk has 904 bytes: 57 blocks are deciphered and 904
        // bytes fed.
        decipherHexBlocks(hex, offset / kBlock, (length + kBlock - 1) / kBlock, cipher, chunk);
        // The failure is not returned; the caller learns of it from isFinished() and isOverCap().
        if (!inflater.feed(chunk, length)) {
            return;
        }
    }
}

}  // namespace

std::string CryptoUtility::encodeData(const std::string& plain, const std::string& key)
{
    if (!hasWholeKey(key, "encodeData")) {
        return "";
    }
    // compressBound gives the worst case, so compress does not run out of room; compress then
    // replaces the value with the real length.
    uLongf compressedLength = compressBound(plain.size());
    std::vector<unsigned char> compressed(compressedLength);
    if (compress(compressed.data(), &compressedLength, bytesOf(plain), plain.size()) != Z_OK) {
        engine::log("CryptoUtility::encodeData: zlib cannot compress %zu bytes", plain.size());
        return "";
    }
    // The length is narrowed to unsigned and the padded result counted in int, so this test must
    // come before encipherToHex.
    if (compressedLength > kLargestCipherInput) {
        engine::log("CryptoUtility::encodeData: %zu bytes is too long to encipher", plain.size());
        return "";
    }
    return encipherToHex(compressed.data(), compressedLength, key);
}

std::string CryptoUtility::decodeData(const std::string& hex, const std::string& key, unsigned maxPlain)
{
    if (!hasWholeKey(key, "decodeData")) {
        return "";
    }
    // Counts whole blocks only, rounding an odd digit up to a byte: 70 digits are 35 bytes, hence
    // 2 blocks, and the digits behind them are not read.
    const std::size_t blocks = (hex.size() + 1) / 2 / kBlock;
    if (blocks == 0) {
        return "";
    }
    AesEcb cipher(bytesOf(key), AesEcb::fastestPath());
    // The last block's final byte says how much of the ciphertext is zlib stream.
    unsigned char lastBlock[kBlock];
    decipherHexBlocks(hex, blocks - 1, 1, cipher, lastBlock);
    const std::size_t cipherLength = blocks * kBlock;
    const std::size_t padding = lastBlock[kBlock - 1];
    // Keeps cipherLength - padding from wrapping below zero. A wrong key that gets past this shows
    // up later, as bytes that are no zlib stream.
    if (padding > cipherLength) {
        engine::log("CryptoUtility::decodeData: %zu hex digits do not decipher under this key", hex.size());
        return "";
    }
    const unsigned cap = maxPlain == 0 ? kDefaultMaxPlain : maxPlain;
    CappedInflater inflater(cap);
    inflateDeciphered(hex, cipherLength - padding, cipher, inflater);
    // Asks for the end of the stream, not for an error, because a stream cut short is fed without
    // any failure.
    if (!inflater.isFinished()) {
        if (inflater.isOverCap()) {
            engine::log("CryptoUtility::decodeData: plain text is longer than %u bytes", cap);
        } else {
            engine::log("CryptoUtility::decodeData: %zu hex digits are no zlib stream under this key", hex.size());
        }
        return "";
    }
    return inflater.text();
}

std::string CryptoUtility::encodeAes(const std::string& plain, const std::string& key)
{
    if (!hasWholeKey(key, "encodeAes")) {
        return "";
    }
    if (plain.size() > kLargestCipherInput) {
        engine::log("CryptoUtility::encodeAes: %zu bytes is too long to encipher", plain.size());
        return "";
    }
    return encipherToHex(bytesOf(plain), plain.size(), key);
}

std::string CryptoUtility::decodeAes(const std::string& hex, const std::string& key)
{
    if (!hasWholeKey(key, "decodeAes")) {
        return "";
    }
    std::vector<unsigned char> cipher((hex.size() + 1) / 2);
    const int cipherLength = ZelPCryptoUtility::hexStringToByte(hex, cipher.data());
    // Room for the whole blocks of the ciphertext; the returned length then decides how much of it
    // is text.
    std::vector<unsigned char> plain(static_cast<std::size_t>(cipherLength) / kBlock * kBlock);
    const int plainLength = ZelPCryptoUtility::decodeAES128(cipher.data(), static_cast<unsigned>(cipherLength),
                                                            bytesOf(key), plain.data());
    return std::string(plain.begin(), plain.begin() + plainLength);
}

std::string CryptoUtility::encodeMd5(const std::string& text)
{
    MD5 md5;
    md5.update(text);
    return md5.toString();
}

std::string CryptoUtility::encodeSHA1(const std::string& data, const std::string& key)
{
    unsigned char digest[SHA1::kDigestSize];
    SHA1 sha1;
    // HMAC takes a key of any length, so there is no hasWholeKey check here.
    sha1.hmac_sha(bytesOf(key), key.size(), bytesOf(data), data.size(), digest);
    return ZelPCryptoUtility::byteToHexString(digest, SHA1::kDigestSize);
}

std::string CryptoUtility::encodeBase64(const std::string& text)
{
    return Base64::enBase64(bytesOf(text), text.size());
}

std::string CryptoUtility::decodeBase64(const std::string& text)
{
    // Padding makes the real length smaller than this room. Seven characters reserve 3 bytes, but
    // deBase64 returns 0 and the result is empty.
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    const int length = Base64::deBase64(text, bytes.data());
    return std::string(bytes.begin(), bytes.begin() + length);
}

}  // namespace ZelLibs
