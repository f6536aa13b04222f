/*
 * Converts bytes to padded Base64 text and back, three bytes against four characters at a time.
 * Both directions go through a 24-bit group with the first byte or character in the highest bits.
 * sextet is the inverse of kAlphabet, so a change to one needs the same change in the other.
 */
#include "ZelLibs/Base64.h"

#include <climits>
#include <cstdint>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::uint32_t sextet(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return static_cast<std::uint32_t>(c - 'A');
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<std::uint32_t>(c - 'a' + 26);
    }
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint32_t>(c - '0' + 52);
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    // "=" ends up here as well; its zero bits fill the group and are left out by the byte count in
    // deBase64.
    return 0;
}

}  // namespace

std::string Base64::enBase64(const unsigned char* bytes, std::size_t len)
{
    std::string text;
    if (bytes == nullptr) {
        return text;
    }
    text.reserve((len + 2) / 3 * 4);
    for (std::size_t i = 0; i < len; i += 3) {
        const std::size_t present = len - i < 3 ? len - i : 3;
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (present > 1) {
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        }
        if (present > 2) {
            group |= bytes[i + 2];
        }
        // n bytes fill n + 1 characters; "=" stands for the rest of the four.
        for (std::size_t k = 0; k < 4; ++k) {
            // The single byte 0x4d gives the indexes 19 and 16, then two fillers: "TQ==".
            text += k <= present ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return text;
}

int Base64::deBase64(const std::string& text, unsigned char* out)
{
    const std::size_t length = text.size();
    // Dividing before multiplying keeps the size check itself from overflowing.
    if (out == nullptr || length % 4 != 0 || length / 4 * 3 > INT_MAX) {
        return 0;
    }
    std::size_t written = length / 4 * 3;
    if (length > 0 && text[length - 1] == '=') {
        --written;
        // A non-empty text has at least four characters here, so length - 2 is a valid index.
        if (text[length - 2] == '=') {
            --written;
        }
    }
    for (std::size_t quad = 0; quad < length / 4; ++quad) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            group = group << 6 | sextet(text[4 * quad + k]);
        }
        // The bound on written cuts the last group short: "TQ==" stores one byte.
        for (std::size_t k = 0; k < 3 && 3 * quad + k < written; ++k) {
            out[3 * quad + k] = static_cast<unsigned char>(group >> (16 - 8 * k));
        }
    }
    return static_cast<int>(written);
}
