/*
 * Computes MD5 over a message fed in pieces. update counts the bits, gathers bytes in buffer_
 * until a 64-byte block is full, and has transform mix each block into state_. digest finishes a
 * copy of the object and caches the result in digest_, with finished_ telling whether the cache
 * still fits the message. finish pads through update itself, so it alters the running state and is
 * called only on such a copy.
 */
#include "ZelLibs/MD5.h"

#include <cstring>

namespace {

// floor(|sin(i + 1)| * 2^32), RFC 1321 section 3.4.
const std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left rotations of each round's four steps.
const int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// bits must be 1 to 31, since shifting a 32-bit value by 32 is undefined; kShift stays within 4 to
// 23.
std::uint32_t rotateLeft(std::uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

// MD5 is little-endian throughout.
void storeLittleEndian(std::uint32_t value, unsigned char* out)
{
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// The bytes 78 56 34 12 load as 0x12345678, whatever the byte order of the machine.
std::uint32_t loadLittleEndian(const unsigned char* in)
{
    return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
           static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

}  // namespace

// The other 63 bytes are zero, so a prefix of 1 to 64 bytes is a valid pad.
const unsigned char MD5::PADDING[64] = {0x80};
const char MD5::HEX[17] = "0123456789abcdef";

MD5::MD5()
{
    reset();
}

void MD5::reset()
{
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    count_[0] = 0;
    count_[1] = 0;
    std::memset(buffer_, 0, sizeof buffer_);
    std::memset(digest_, 0, sizeof digest_);
    finished_ = false;
}

void MD5::update(const unsigned char* bytes, std::size_t len)
{
    if (bytes == nullptr || len == 0) {
        return;
    }
    // New bytes make the cached digest stale; the early return above leaves it valid because
    // nothing was added.
    finished_ = false;
    // The bit count also tells how full buffer_ is: after 70 bytes it is 560, and 560 / 8 mod 64
    // gives 6.
    std::size_t used = (count_[0] >> 3) & 63;
    // Adding in 64 bits carries from the low word into the high one.
    const std::uint64_t bits = ((static_cast<std::uint64_t>(count_[1]) << 32) | count_[0]) +
                               (static_cast<std::uint64_t>(len) << 3);
    count_[0] = static_cast<std::uint32_t>(bits);
    count_[1] = static_cast<std::uint32_t>(bits >> 32);

    std::size_t taken = 0;
    // With 60 bytes waiting and 70 arriving, 4 complete the buffer, 64 are transformed straight
    // from the input and 2 are kept.
    if (used + len >= 64) {
        taken = 64 - used;
        std::memcpy(buffer_ + used, bytes, taken);
        transform(buffer_);
        for (; taken + 64 <= len; taken += 64) {
            transform(bytes + taken);
        }
        used = 0;
    }
    std::memcpy(buffer_ + used, bytes + taken, len - taken);
}

void MD5::update(const std::string& text)
{
    update(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

const unsigned char* MD5::digest()
{
    if (!finished_) {
        // Padding must not enter the running message, so only the copy is finished.
        MD5 finishing(*this);
        finishing.finish();
        std::memcpy(digest_, finishing.digest_, sizeof digest_);
        finished_ = true;
    }
    return digest_;
}

std::string MD5::toString()
{
    const unsigned char* bytes = digest();
    std::string hex;
    hex.reserve(2 * kDigestSize);
    for (int i = 0; i < kDigestSize; ++i) {
        hex += HEX[bytes[i] >> 4];
        hex += HEX[bytes[i] & 0x0f];
    }
    return hex;
}

void MD5::finish()
{
    unsigned char length[8];
    // Saved before padding, because update would count the pad bytes as message.
    storeLittleEndian(count_[0], length);
    storeLittleEndian(count_[1], length + 4);
    // Pad to 56 bytes mod 64, leaving room for the 8-byte length.
    const std::size_t used = (count_[0] >> 3) & 63;
    // With 3 bytes waiting the pad is 53 long. With 60 it is 60: 4 bytes fill this block and 56 go
    // into the next.
    update(PADDING, used < 56 ? 56 - used : 120 - used);
    // These 8 bytes complete a block, so update transforms it and state_ is final afterwards.
    update(length, sizeof length);
    for (int i = 0; i < 4; ++i) {
        storeLittleEndian(state_[i], digest_ + 4 * i);
    }
}

void MD5::transform(const unsigned char block[64])
{
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        words[i] = loadLittleEndian(block + 4 * i);
    }
    std::uint32_t a = state_[0];
    std::uint32_t b = state_[1];
    std::uint32_t c = state_[2];
    std::uint32_t d = state_[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        std::uint32_t mixed = 0;
        int word = 0;
        switch (round) {
        case 0:
            mixed = (b & c) | (~b & d);
            word = step;
            break;
        case 1:
            mixed = (d & b) | (~d & c);
            // Each round reads the 16 words in another order; this one starts with words 1, 6 and
            // 11 at steps 16, 17 and 18.
            word = (5 * step + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d;
            word = (3 * step + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d);
            word = (7 * step) % 16;
            break;
        }
        const std::uint32_t rotated = rotateLeft(a + mixed + kSine[step] + words[word], kShift[round][step % 4]);
        // The order matters: each register takes its neighbour's old value, and b changes last,
        // after c has copied it.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    // Adding to the old state, not replacing it, chains this block to those before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}
