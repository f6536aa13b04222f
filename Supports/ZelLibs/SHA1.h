#pragma once

#include <cstddef>
#include <cstdint>

// The running state of one SHA-1 message.
struct SHA1_CTX {
    std::uint32_t state[5];
    std::uint32_t count[2];  // message length in bits, low word first
    unsigned char buffer[64];
};

// SHA-1 of FIPS 180-1 (RFC 3174) and HMAC-SHA1 of RFC 2104. Each object has
// its own block workspace, so separate objects may run on separate threads.
class SHA1 {
public:
    static constexpr int kDigestSize = 20;
    static constexpr std::size_t kBlockSize = 64;

    SHA1();
    virtual ~SHA1();

    void SHA1Init(SHA1_CTX* context);
    void SHA1Update(SHA1_CTX* context, const unsigned char* data, std::size_t len);
    // Writes the 20-byte digest and wipes the context.
    void SHA1Final(unsigned char digest[kDigestSize], SHA1_CTX* context);

    // Writes the 20-byte HMAC-SHA1 of data under key to out.
    void hmac_sha(const unsigned char* key, std::size_t keyLen, const unsigned char* data, std::size_t dataLen,
                  unsigned char* out);

private:
    void SHA1Transform(std::uint32_t state[5], const unsigned char block[kBlockSize]);

    std::uint32_t workspace_[16];  // the block as big-endian words
};
