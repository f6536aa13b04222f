#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// MD5 of RFC 1321, fed in pieces.
class MD5 {
public:
    static constexpr int kDigestSize = 16;

    MD5();

    void reset();
    void update(const unsigned char* bytes, std::size_t len);
    void update(const std::string& text);
    // Finishes a copy of the running state, so a later update goes on with the
    // same message. Points into this object until the next call on it.
    const unsigned char* digest();
    // The digest as 32 lower-case hex digits.
    std::string toString();

private:
    static const unsigned char PADDING[64];
    static const char HEX[17];

    void transform(const unsigned char block[64]);
    void finish();

    std::uint32_t state_[4];
    std::uint32_t count_[2];  // message length in bits, low word first
    unsigned char buffer_[64];
    unsigned char digest_[kDigestSize];
    bool finished_;
};
