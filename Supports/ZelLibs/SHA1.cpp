/*
 * Computes SHA-1 and, on top of it, HMAC-SHA1. A message runs through a caller-held SHA1_CTX:
 * SHA1Init, then SHA1Update as often as needed, then SHA1Final, which wipes the context so that it
 * needs a new SHA1Init before reuse. Blocks are mixed by SHA1Transform, which uses the object's
 * workspace_ as scratch space. Contexts may therefore take turns on one object, but two threads
 * may not use it at once.
 */
#include "ZelLibs/SHA1.h"

#include <cstring>

namespace {

std::uint32_t rotateLeft(std::uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

void storeBigEndian(std::uint32_t value, unsigned char* out)
{
    // The highest byte goes first: 0x12345678 is stored as 12 34 56 78.
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

// Wipes through a volatile pointer so the compiler cannot drop it as a dead store.
void wipe(void* data, std::size_t size)
{
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = 0;
    }
}

}  // namespace

SHA1::SHA1()
{
    std::memset(workspace_, 0, sizeof workspace_);
}

SHA1::~SHA1()
{
    // The workspace holds words derived from the last block, which in hmac_sha can come from the
    // key.
    wipe(workspace_, sizeof workspace_);
}

void SHA1::SHA1Init(SHA1_CTX* context)
{
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    context->state[4] = 0xc3d2e1f0;
    context->count[0] = 0;
    context->count[1] = 0;
    std::memset(context->buffer, 0, sizeof context->buffer);
}

void SHA1::SHA1Update(SHA1_CTX* context, const unsigned char* data, std::size_t len)
{
    // Lets hmac_sha pass empty data without a special case.
    if (data == nullptr || len == 0) {
        return;
    }
    // Bytes waiting in the buffer, taken from the bit count: 10 bytes are 80 bits, and 80 / 8 mod
    // 64 is 10.
    std::size_t used = (context->count[0] >> 3) & 63;
    const std::uint64_t bits = ((static_cast<std::uint64_t>(context->count[1]) << 32) | context->count[0]) +
                               (static_cast<std::uint64_t>(len) << 3);
    context->count[0] = static_cast<std::uint32_t>(bits);
    context->count[1] = static_cast<std::uint32_t>(bits >> 32);

    std::size_t taken = 0;
    // With 10 bytes waiting and 130 arriving, 54 complete the buffer, 64 are transformed in place
    // and 12 are kept for later.
    if (used + len >= kBlockSize) {
        taken = kBlockSize - used;
        std::memcpy(context->buffer + used, data, taken);
        SHA1Transform(context->state, context->buffer);
        for (; taken + kBlockSize <= len; taken += kBlockSize) {
            SHA1Transform(context->state, data + taken);
        }
        used = 0;
    }
    std::memcpy(context->buffer + used, data + taken, len - taken);
}

void SHA1::SHA1Final(unsigned char digest[kDigestSize], SHA1_CTX* context)
{
    unsigned char length[8];
    // Taken before padding, since SHA1Update goes on counting. The high word comes first, as the
    // format is big-endian.
    storeBigEndian(context->count[1], length);
    storeBigEndian(context->count[0], length + 4);
    // 0x80, then zeros to 56 bytes mod 64, then the 8-byte big-endian bit count.
    static const unsigned char padding[kBlockSize] = {0x80};
    const std::size_t used = (context->count[0] >> 3) & 63;
    // After a 64-byte message nothing is waiting, so the pad is 56 bytes and, with the length,
    // forms a block of its own.
    SHA1Update(context, padding, used < 56 ? 56 - used : 120 - used);
    SHA1Update(context, length, sizeof length);
    for (int i = 0; i < 5; ++i) {
        storeBigEndian(context->state[i], digest + 4 * i);
    }
    // Only after the digest is out, as the loop above still reads the state.
    wipe(context, sizeof *context);
    wipe(workspace_, sizeof workspace_);
}

void SHA1::hmac_sha(const unsigned char* key, std::size_t keyLen, const unsigned char* data, std::size_t dataLen,
                    unsigned char* out)
{
    // Starts as zeros, so a key shorter than a block is already filled up as HMAC demands.
    unsigned char keyBlock[kBlockSize] = {};
    SHA1_CTX context;
    // A key of exactly 64 bytes is used as it is; a longer one is replaced by its 20-byte digest,
    // followed by 44 zeros.
    if (keyLen > kBlockSize) {
        SHA1Init(&context);
        SHA1Update(&context, key, keyLen);
        SHA1Final(keyBlock, &context);
    } else if (keyLen > 0) {
        std::memcpy(keyBlock, key, keyLen);
    }

    unsigned char pad[kBlockSize];
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        pad[i] = keyBlock[i] ^ 0x36;
    }
    unsigned char inner[kDigestSize];
    // The inner hash covers the 64 pad bytes and then the data; the outer one below covers its own
    // pad and the 20-byte inner digest.
    SHA1Init(&context);
    SHA1Update(&context, pad, sizeof pad);
    SHA1Update(&context, data, dataLen);
    SHA1Final(inner, &context);

    for (std::size_t i = 0; i < kBlockSize; ++i) {
        pad[i] = keyBlock[i] ^ 0x5c;
    }
    // The same context can serve again because SHA1Init sets every field that SHA1Final wiped.
    SHA1Init(&context);
    SHA1Update(&context, pad, sizeof pad);
    SHA1Update(&context, inner, sizeof inner);
    SHA1Final(out, &context);

    // SHA1Final has already wiped the context and workspace_; these two buffers still hold forms
    // of the key.
    wipe(keyBlock, sizeof keyBlock);
    wipe(pad, sizeof pad);
}

void SHA1::SHA1Transform(std::uint32_t state[5], const unsigned char block[kBlockSize])
{
    for (int i = 0; i < 16; ++i) {
        workspace_[i] = static_cast<std::uint32_t>(block[4 * i]) << 24 |
                        static_cast<std::uint32_t>(block[4 * i + 1]) << 16 |
                        static_cast<std::uint32_t>(block[4 * i + 2]) << 8 | static_cast<std::uint32_t>(block[4 * i + 3]);
    }
    std::uint32_t a = state[0];
    std::uint32_t b = state[1];
    std::uint32_t c = state[2];
    std::uint32_t d = state[3];
    std::uint32_t e = state[4];
    for (int t = 0; t < 80; ++t) {
        // The message schedule kept in 16 words, rolling: W[t] lands in slot t mod 16.
        if (t >= 16) {
            // Until it is overwritten, the slot holds W[t-16]. Adding 13, 8 and 2 mod 16 reaches
            // W[t-3], W[t-8] and W[t-14]: for t = 16 these are slots 13, 8 and 2.
            std::uint32_t& slot = workspace_[t & 15];
            slot = rotateLeft(workspace_[(t + 13) & 15] ^ workspace_[(t + 8) & 15] ^ workspace_[(t + 2) & 15] ^ slot, 1);
        }
        std::uint32_t mixed = 0;
        std::uint32_t constant = 0;
        if (t < 20) {
            mixed = (b & c) | (~b & d);
            constant = 0x5a827999;
        } else if (t < 40) {
            mixed = b ^ c ^ d;
            constant = 0x6ed9eba1;
        } else if (t < 60) {
            // A bit is set when at least two of b, c and d have it set.
            mixed = (b & c) | (b & d) | (c & d);
            constant = 0x8f1bbcdc;
        } else {
            mixed = b ^ c ^ d;
            constant = 0xca62c1d6;
        }
        // Worked out before the registers move, since it needs the old a and e.
        const std::uint32_t next = rotateLeft(a, 5) + mixed + e + workspace_[t & 15] + constant;
        e = d;
        d = c;
        c = rotateLeft(b, 30);
        b = a;
        a = next;
    }
    // The block's result is added to the state it started from, which links it to all earlier
    // blocks.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}
