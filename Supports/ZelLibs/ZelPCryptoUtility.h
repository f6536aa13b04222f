#pragma once

#include <cstddef>
#include <string>

// Byte-level crypto: AES-128 ECB with PKCS#7 framing over whole buffers, hex
// text, and byte wrappers of the digests and Base64. Every key is 16 bytes.
// Failures are the 0 or empty results; nothing is logged.
class ZelPCryptoUtility {
public:
    ZelPCryptoUtility() = delete;

    // out needs room for 16 * (len / 16 + 1) bytes. Returns that count, or 0
    // (writing nothing) for a null pointer or len 0.
    static int encodeAES128(const unsigned char* in, unsigned len, const unsigned char* key, unsigned char* out);
    // out needs room for 16 * (len / 16) bytes; trailing bytes past the last
    // whole block are ignored. Returns the deciphered length less the value of
    // its last byte, or 0 for a null pointer, len below 16, or a last byte
    // larger than the deciphered length.
    static int decodeAES128(const unsigned char* in, unsigned len, const unsigned char* key, unsigned char* out);

    // Two lower-case digits per byte, high nibble first.
    static std::string byteToHexString(const unsigned char* data, unsigned len);
    // out needs room for (hex.size() + 1) / 2 bytes. A lone last digit becomes
    // the high nibble of the last byte. Returns the bytes written, 0 for null out.
    static int hexStringToByte(const std::string& hex, unsigned char* out);
    // The same for `length` characters at hex, so a long text can be read piece by piece.
    static int hexStringToByte(const char* hex, std::size_t length, unsigned char* out);
    // '0'-'9' give 0-9; letters, upper-cased, give their code minus 55 (so
    // 'A'-'F' give 10-15 and 'G'-'Z' 16-35); anything else gives 0.
    static int hexCharToInt(char c);

    // Writes the 16-byte digest; returns 16, or 0 for a null pointer or len 0.
    static int encodeMd5(const unsigned char* in, unsigned len, unsigned char* out);
    // Writes the 20-byte HMAC-SHA1 of data under key; returns 20, or 0 for a
    // null pointer or a length of 0.
    static int encodeSHA1(const unsigned char* data, unsigned dataLen, const unsigned char* key, unsigned keyLen,
                          unsigned char* out);
    // Empty for a null pointer or len 0.
    static std::string encodeBase64(const unsigned char* bytes, unsigned len);
    // As Base64::deBase64; 0 for an empty text or null out.
    static int decodeBase64(const std::string& text, unsigned char* out);
};
