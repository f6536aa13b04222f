/*
 * Runs AES-128 over independent 16-byte blocks, either with the CPU's AES instructions or block by
 * block through the portable AES object. The constructor settles the path once and prepares key
 * material for that path alone: two tables of eleven round keys, or the optional portable cipher.
 * encrypt and decrypt branch on the stored path, so path_ and the prepared material must stay in
 * agreement. The hardware code is compiled only for x86-64; elsewhere detection reports false and
 * the portable branch does the work.
 */
#include "ZelLibs/AesEcb.h"

#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <wmmintrin.h>
#define QF_AES_INSTRUCTIONS 1
#endif

namespace {

#ifdef QF_AES_INSTRUCTIONS

// Enables the AES intrinsics for single functions, so the rest needs no special compiler flags.
// Such a function may run only after detectHardware() has said yes; on another CPU it would stop
// on an illegal instruction.
#define QF_AES_TARGET __attribute__((target("aes,sse2")))

// Eight blocks in flight hide the latency of one aesenc behind the others;
// ECB blocks are independent, so this changes nothing in the output.
constexpr std::size_t kLanes = 8;

// The round constant is a template parameter because the instruction encodes it as an immediate.
template <int RoundConstant>
QF_AES_TARGET __m128i nextRoundKey(__m128i key)
{
    // The top word of the assist result is the rotated, substituted last key word with the
    // constant mixed in; 0xff copies it to all four words.
    const __m128i assist = _mm_shuffle_epi32(_mm_aeskeygenassist_si128(key, RoundConstant), 0xff);
    // Three shift-and-xor steps turn the words w0, w1, w2, w3 into running xors: w0, w0^w1,
    // w0^w1^w2, w0^w1^w2^w3.
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    return _mm_xor_si128(key, assist);
}

QF_AES_TARGET void expandKeyHardware(const unsigned char* key, unsigned char (*encryptKeys)[16],
                                     unsigned char (*decryptKeys)[16])
{
    __m128i keys[11];
    keys[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
    keys[1] = nextRoundKey<0x01>(keys[0]);
    keys[2] = nextRoundKey<0x02>(keys[1]);
    keys[3] = nextRoundKey<0x04>(keys[2]);
    keys[4] = nextRoundKey<0x08>(keys[3]);
    keys[5] = nextRoundKey<0x10>(keys[4]);
    keys[6] = nextRoundKey<0x20>(keys[5]);
    keys[7] = nextRoundKey<0x40>(keys[6]);
    keys[8] = nextRoundKey<0x80>(keys[7]);
    keys[9] = nextRoundKey<0x1b>(keys[8]);
    keys[10] = nextRoundKey<0x36>(keys[9]);
    for (int round = 0; round <= 10; ++round) {
        // The aligned store needs the alignas(16) on the key tables; rows of 16 bytes keep each
        // later row aligned too.
        _mm_store_si128(reinterpret_cast<__m128i*>(encryptKeys[round]), keys[round]);
    }
    // The equivalent inverse cipher: round keys in reverse, with InvMixColumns
    // applied to all but the outer two.
    _mm_store_si128(reinterpret_cast<__m128i*>(decryptKeys[0]), keys[10]);
    for (int round = 1; round < 10; ++round) {
        // Row 1 comes from keys[9] and row 9 from keys[1].
        _mm_store_si128(reinterpret_cast<__m128i*>(decryptKeys[round]), _mm_aesimc_si128(keys[10 - round]));
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(decryptKeys[10]), keys[0]);
}

QF_AES_TARGET void loadRoundKeys(const unsigned char (*roundKeys)[16], __m128i* keys)
{
    for (int round = 0; round <= 10; ++round) {
        keys[round] = _mm_load_si128(reinterpret_cast<const __m128i*>(roundKeys[round]));
    }
}

// The two directions differ only in their round instructions.
struct EncryptRounds {
    QF_AES_TARGET static __m128i round(__m128i block, __m128i key) { return _mm_aesenc_si128(block, key); }
    QF_AES_TARGET static __m128i lastRound(__m128i block, __m128i key) { return _mm_aesenclast_si128(block, key); }
};

struct DecryptRounds {
    QF_AES_TARGET static __m128i round(__m128i block, __m128i key) { return _mm_aesdec_si128(block, key); }
    QF_AES_TARGET static __m128i lastRound(__m128i block, __m128i key) { return _mm_aesdeclast_si128(block, key); }
};

// roundKeys must match Rounds: encryptKeys_ with EncryptRounds, decryptKeys_ with DecryptRounds.
// in and out may be the same buffer because a group is loaded in full before it is stored.
template <class Rounds>
QF_AES_TARGET void cryptHardware(const unsigned char (*roundKeys)[16], const unsigned char* in, unsigned char* out,
                                 std::size_t blocks)
{
    __m128i keys[11];
    loadRoundKeys(roundKeys, keys);
    const auto* source = reinterpret_cast<const __m128i*>(in);
    auto* target = reinterpret_cast<__m128i*>(out);
    std::size_t done = 0;
    // With 19 blocks this loop takes 0 to 7 and 8 to 15, and the single-block loop below takes 16
    // to 18.
    for (; done + kLanes <= blocks; done += kLanes) {
        __m128i lane[kLanes];
#pragma GCC unroll 8
        for (std::size_t i = 0; i < kLanes; ++i) {
            lane[i] = _mm_xor_si128(_mm_loadu_si128(source + done + i), keys[0]);
        }
#pragma GCC unroll 9
        for (int round = 1; round < 10; ++round) {
#pragma GCC unroll 8
            for (std::size_t i = 0; i < kLanes; ++i) {
                lane[i] = Rounds::round(lane[i], keys[round]);
            }
        }
#pragma GCC unroll 8
        for (std::size_t i = 0; i < kLanes; ++i) {
            _mm_storeu_si128(target + done + i, Rounds::lastRound(lane[i], keys[10]));
        }
    }
    for (; done < blocks; ++done) {
        __m128i block = _mm_xor_si128(_mm_loadu_si128(source + done), keys[0]);
        for (int round = 1; round < 10; ++round) {
            block = Rounds::round(block, keys[round]);
        }
        _mm_storeu_si128(target + done, Rounds::lastRound(block, keys[10]));
    }
}

bool detectHardware()
{
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    // __get_cpuid returns 0 when the CPU does not offer leaf 1, and then ecx says nothing.
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_AES) != 0;
}

#else

bool detectHardware()
{
    return false;
}

#endif

}  // namespace

bool AesEcb::hasHardware()
{
    // The local static asks the CPU once, and its initialization is thread-safe.
    static const bool available = detectHardware();
    return available;
}

AesEcb::Path AesEcb::fastestPath()
{
    return hasHardware() ? Path::Hardware : Path::Portable;
}

AesEcb::AesEcb(const unsigned char* key, Path path)
    : path_(path == Path::Hardware && hasHardware() ? Path::Hardware : Path::Portable)
{
#ifdef QF_AES_INSTRUCTIONS
    // Tests path_, not the argument, since a request for Hardware may have been turned down.
    if (path_ == Path::Hardware) {
        expandKeyHardware(key, encryptKeys_, decryptKeys_);
        return;
    }
#endif
    // The round key tables stay unset on this path, so they must not be read unless path_ is
    // Hardware.
    portable_.emplace();
    portable_->SetKey(key, AES::kKeySize);
}

void AesEcb::encrypt(const unsigned char* in, unsigned char* out, std::size_t blocks)
{
#ifdef QF_AES_INSTRUCTIONS
    if (path_ == Path::Hardware) {
        cryptHardware<EncryptRounds>(encryptKeys_, in, out, blocks);
        return;
    }
#endif
    for (std::size_t i = 0; i < blocks; ++i) {
        // Each result is copied out before the next call, so it need not outlive that call.
        std::memcpy(out + i * AES::kBlockSize, portable_->EncryptBlock(in + i * AES::kBlockSize), AES::kBlockSize);
    }
}

void AesEcb::decrypt(const unsigned char* in, unsigned char* out, std::size_t blocks)
{
#ifdef QF_AES_INSTRUCTIONS
    if (path_ == Path::Hardware) {
        cryptHardware<DecryptRounds>(decryptKeys_, in, out, blocks);
        return;
    }
#endif
    for (std::size_t i = 0; i < blocks; ++i) {
        std::memcpy(out + i * AES::kBlockSize, portable_->DecryptBlock(in + i * AES::kBlockSize), AES::kBlockSize);
    }
}
