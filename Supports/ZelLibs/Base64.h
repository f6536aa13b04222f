#pragma once

#include <cstddef>
#include <string>

// Base64 of RFC 4648: the standard alphabet, "=" padding, no line breaks.
class Base64 {
public:
    // 4 * ceil(len / 3) characters.
    static std::string enBase64(const unsigned char* bytes, std::size_t len);
    // out needs room for 3 * text.size() / 4 bytes. Returns the bytes written:
    // 0 when the length is not a multiple of 4, else 3 * length / 4 less one
    // per "=" among the last two characters. Characters outside the alphabet
    // are not rejected; they count as 0.
    static int deBase64(const std::string& text, unsigned char* out);
};
