/*
 * Guards the arguments of byte-buffer crypto calls, then hands the work to AesEcb, MD5, SHA1 and
 * Base64; only the PKCS#7 framing and the hex conversion are done here. The ciphers and digests
 * are built inside each call, so calls share nothing but constant tables. Hex decoding runs
 * through one table filled at compile time from digitValue, so that function alone decides what a
 * character is worth. The caller owns the output buffers and must size them beforehand, because no
 * call is told their capacity.
 */
#include "ZelLibs/ZelPCryptoUtility.h"

#include <array>
#include <climits>
#include <cstring>

#include "ZelLibs/AES.h"
#include "ZelLibs/AesEcb.h"
#include "ZelLibs/Base64.h"
#include "ZelLibs/MD5.h"
#include "ZelLibs/SHA1.h"

namespace {

constexpr std::size_t kBlock = AES::kBlockSize;
const char kHexDigits[] = "0123456789abcdef";

// ASCII rules by hand: toupper() of a byte above 0x7f is undefined.
constexpr int digitValue(unsigned char code)
{
    if (code >= '0' && code <= '9') {
        return code - '0';
    }
    // Folds only a-z, so 'f' becomes 'F' (70) and gives 70 - 55 = 15, the same as the capital.
    const unsigned char upper = (code >= 'a' && code <= 'z') ? static_cast<unsigned char>(code - 'a' + 'A') : code;
    if (upper >= 'A' && upper <= 'Z') {
        return upper - 55;
    }
    // A character that is no digit or letter counts as 0, so malformed text still decodes to the
    // expected number of bytes.
    return 0;
}

// Every reply from the server is hex text, a map list about 100 KB of it:
// one look-up a digit instead of a chain of comparisons.
constexpr std::array<unsigned char, 256> digitValues()
{
    // All 256 codes get an entry, so a look-up by unsigned char needs no range check.
    std::array<unsigned char, 256> values{};
    for (int code = 0; code < 256; ++code) {
        values[static_cast<std::size_t>(code)] = static_cast<unsigned char>(digitValue(static_cast<unsigned char>(code)));
    }
    return values;
}

constexpr std::array<unsigned char, 256> kDigitValues = digitValues();

unsigned valueOf(char digit)
{
    // char may be signed: without the cast, a byte such as 0xe9 would become a negative index.
    return kDigitValues[static_cast<unsigned char>(digit)];
}

}  // namespace

int ZelPCryptoUtility::encodeAES128(const unsigned char* in, unsigned len, const unsigned char* key,
                                    unsigned char* out)
{
    if (in == nullptr || key == nullptr || out == nullptr || len == 0) {
        return 0;
    }
    const std::size_t wholeBlocks = len / kBlock;
    // One block more than the whole ones: len 20 gives 32, and len 16 also gives 32, as a full
    // block of padding follows.
    const std::size_t written = (wholeBlocks + 1) * kBlock;
    // The count is returned as an int, so a larger one is refused before anything is written.
    if (written > INT_MAX) {
        return 0;
    }
    AesEcb cipher(key, AesEcb::fastestPath());
    cipher.encrypt(in, out, wholeBlocks);
    // PKCS#7: the final block is always there, padded with its own pad length.
    const std::size_t rest = len - wholeBlocks * kBlock;
    unsigned char finalBlock[kBlock];
    std::memcpy(finalBlock, in + wholeBlocks * kBlock, rest);
    // With len 20, rest is 4, so 12 bytes of value 12 follow the data; with rest 0 the block is 16
    // bytes of value 16.
    std::memset(finalBlock + rest, static_cast<int>(kBlock - rest), kBlock - rest);
    cipher.encrypt(finalBlock, out + wholeBlocks * kBlock, 1);
    return static_cast<int>(written);
}

int ZelPCryptoUtility::decodeAES128(const unsigned char* in, unsigned len, const unsigned char* key,
                                    unsigned char* out)
{
    if (in == nullptr || key == nullptr || out == nullptr) {
        return 0;
    }
    // Rounds down to whole blocks: len 35 deciphers 32 bytes.
    const std::size_t deciphered = len / kBlock * kBlock;
    if (deciphered == 0 || deciphered > INT_MAX) {
        return 0;
    }
    AesEcb cipher(key, AesEcb::fastestPath());
    cipher.decrypt(in, out, deciphered / kBlock);
    // Only the last byte is read as the pad length, and it may be any value up
    // to the whole length: stored data was written by this rule.
    const std::size_t padding = out[deciphered - 1];
    // With 32 bytes deciphered, a last byte of 5 returns 27 and one of 40 returns 0. A text of
    // nothing but padding returns 0 as well, and out has been written in each of these cases.
    return padding > deciphered ? 0 : static_cast<int>(deciphered - padding);
}

std::string ZelPCryptoUtility::byteToHexString(const unsigned char* data, unsigned len)
{
    if (data == nullptr) {
        return "";
    }
    // Widened before doubling, so a len above half the unsigned range does not wrap where size_t
    // is 64 bits.
    std::string hex(2 * static_cast<std::size_t>(len), '0');
    for (std::size_t i = 0; i < len; ++i) {
        hex[2 * i] = kHexDigits[data[i] >> 4];
        hex[2 * i + 1] = kHexDigits[data[i] & 0x0f];
    }
    return hex;
}

int ZelPCryptoUtility::hexStringToByte(const std::string& hex, unsigned char* out)
{
    return hexStringToByte(hex.data(), hex.size(), out);
}

int ZelPCryptoUtility::hexStringToByte(const char* hex, std::size_t length, unsigned char* out)
{
    if (out == nullptr || (hex == nullptr && length > 0)) {
        return 0;
    }
    // Rounds up for a lone digit: 5 characters make 3 bytes, 2 of them from whole pairs.
    const std::size_t pieces = (length + 1) / 2;
    if (pieces > INT_MAX) {
        return 0;
    }
    const std::size_t wholePairs = length / 2;
    for (std::size_t i = 0; i < wholePairs; ++i) {
        // "1f" gives 16 * 1 + 15 = 31. Letters past F can exceed a byte and the mask keeps the low
        // 8 bits: "ZZ" gives 595, stored as 83.
        out[i] = static_cast<unsigned char>((16 * valueOf(hex[2 * i]) + valueOf(hex[2 * i + 1])) & 0xff);
    }
    if (pieces > wholePairs) {
        // For "abc" the last 'c' becomes 0xc0.
        out[wholePairs] = static_cast<unsigned char>((16 * valueOf(hex[length - 1])) & 0xff);
    }
    return static_cast<int>(pieces);
}

int ZelPCryptoUtility::hexCharToInt(char c)
{
    return static_cast<int>(valueOf(c));
}

int ZelPCryptoUtility::encodeMd5(const unsigned char* in, unsigned len, unsigned char* out)
{
    if (in == nullptr || out == nullptr || len == 0) {
        return 0;
    }
    MD5 md5;
    md5.update(in, len);
    std::memcpy(out, md5.digest(), MD5::kDigestSize);
    return MD5::kDigestSize;
}

int ZelPCryptoUtility::encodeSHA1(const unsigned char* data, unsigned dataLen, const unsigned char* key,
                                  unsigned keyLen, unsigned char* out)
{
    if (data == nullptr || key == nullptr || out == nullptr || dataLen == 0 || keyLen == 0) {
        return 0;
    }
    SHA1 sha1;
    // The result is the keyed HMAC, not a plain digest. The key goes first here but second in this
    // method's own parameters, so keep the order in mind when editing.
    sha1.hmac_sha(key, keyLen, data, dataLen, out);
    return SHA1::kDigestSize;
}

std::string ZelPCryptoUtility::encodeBase64(const unsigned char* bytes, unsigned len)
{
    if (bytes == nullptr || len == 0) {
        return "";
    }
    return Base64::enBase64(bytes, len);
}

int ZelPCryptoUtility::decodeBase64(const std::string& text, unsigned char* out)
{
    if (text.empty() || out == nullptr) {
        return 0;
    }
    return Base64::deBase64(text, out);
}
