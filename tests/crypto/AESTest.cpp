/*
 * Checks two AES-128 interfaces, the one-block AES class and the many-block AesEcb, against
 * published vectors and against OpenSSL. Inputs come as hex text or from a random generator, and
 * results are compared byte for byte in both directions. The AesEcb tests repeat their cases on
 * each path that availablePaths returns, so a machine without the hardware path checks the
 * portable one alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "OpenSslOracle.h"
#include "ZelLibs/AES.h"
#include "ZelLibs/AesEcb.h"

namespace {

using Bytes = std::vector<unsigned char>;

// key, plain and cipher are hex text, 32 digits for the 16 bytes of a key or block.
struct BlockVector {
    const char* source;
    std::string key;
    std::string plain;
    std::string cipher;
};

// FIPS-197 appendices B and C.1, NIST SP 800-38A F.1.1 (ECB-AES128).
const std::vector<BlockVector> kPublishedVectors = {
    {"FIPS-197 B", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"FIPS-197 C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"SP 800-38A block 1", "2b7e151628aed2a6abf7158809cf4f3c", "6bc1bee22e409f96e93d7e117393172a",
     "3ad77bb40d7a3660a89ecaf32466ef97"},
    {"SP 800-38A block 2", "2b7e151628aed2a6abf7158809cf4f3c", "ae2d8a571e03ac9c9eb76fac45af8e51",
     "f5d3d58503b9699de785895a96fdbaaf"},
    {"SP 800-38A block 3", "2b7e151628aed2a6abf7158809cf4f3c", "30c81c46a35ce411e5fbc1191a0a52ef",
     "43b1cd7f598ece23881b00e3ed030688"},
    {"SP 800-38A block 4", "2b7e151628aed2a6abf7158809cf4f3c", "f69f2445df4f9b17ad2b417be66c3710",
     "7b0c785e27e8ad3f8223207104725dd4"},
};

// Reads exactly 16 bytes, so the pointer must be checked for null first, as the ASSERT_NE before
// each use does.
Bytes block(const unsigned char* data)
{
    return Bytes(data, data + 16);
}

std::vector<AesEcb::Path> availablePaths()
{
    std::vector<AesEcb::Path> paths = {AesEcb::Path::Portable};
    if (AesEcb::hasHardware()) {
        paths.push_back(AesEcb::Path::Hardware);
    }
    return paths;
}

const char* nameOf(AesEcb::Path path)
{
    return path == AesEcb::Path::Hardware ? "hardware" : "portable";
}

}  // namespace

TEST(AES, CipherAndInvCipher_MatchPublishedVectors)
{
    AES aes;  // one object for all: each call expands its own key
    for (const BlockVector& vector : kPublishedVectors) {
        SCOPED_TRACE(vector.source);
        const Bytes key = TestBytes::fromHex(vector.key);
        const Bytes plain = TestBytes::fromHex(vector.plain);
        const Bytes cipher = TestBytes::fromHex(vector.cipher);
        // The third argument is the key's length in bytes. The result is copied out and compared
        // before the next call on aes, so nothing here relies on the pointer lasting beyond that.
        const unsigned char* enciphered = aes.Cipher(plain.data(), key.data(), 16);
        ASSERT_NE(enciphered, nullptr);
        EXPECT_EQ(block(enciphered), cipher);
        const unsigned char* deciphered = aes.InvCipher(cipher.data(), key.data(), 16);
        ASSERT_NE(deciphered, nullptr);
        EXPECT_EQ(block(deciphered), plain);
    }
}

// The key is the FIPS-197 C.1 key followed by eight bytes of ff. Getting the C.1 cipher text with
// all 24 bytes passed shows that the tail has no effect; a length of 15 or 0, or a null key, gives
// a null result.
TEST(AES, Cipher_RefusesKeyShorterThan16AndReadsOnly16OfLongerKey)
{
    const Bytes key = TestBytes::fromHex("000102030405060708090a0b0c0d0e0fffffffffffffffff");
    const Bytes plain = TestBytes::fromHex("00112233445566778899aabbccddeeff");
    AES aes;
    EXPECT_EQ(aes.Cipher(plain.data(), key.data(), 15), nullptr);
    EXPECT_EQ(aes.InvCipher(plain.data(), key.data(), 0), nullptr);
    EXPECT_EQ(aes.Cipher(plain.data(), nullptr, 16), nullptr);
    const unsigned char* enciphered = aes.Cipher(plain.data(), key.data(), static_cast<unsigned>(key.size()));
    ASSERT_NE(enciphered, nullptr);
    EXPECT_EQ(TestBytes::toHex(block(enciphered)), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

TEST(AesEcb, BothPaths_MatchSp80038aFourBlockMessage)
{
    const Bytes key = TestBytes::fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    Bytes plain;
    Bytes cipher;
    // Starts at index 2 because the first two vectors are not part of the four-block message, and
    // the second has another key.
    for (std::size_t i = 2; i < kPublishedVectors.size(); ++i) {
        const Bytes p = TestBytes::fromHex(kPublishedVectors[i].plain);
        const Bytes c = TestBytes::fromHex(kPublishedVectors[i].cipher);
        plain.insert(plain.end(), p.begin(), p.end());
        cipher.insert(cipher.end(), c.begin(), c.end());
    }
    for (AesEcb::Path path : availablePaths()) {
        SCOPED_TRACE(nameOf(path));
        AesEcb ecb(key.data(), path);
        // Makes sure that the path asked for is the one in use, so that a pass speaks for that
        // path.
        EXPECT_EQ(ecb.path(), path);
        Bytes out(plain.size());
        ecb.encrypt(plain.data(), out.data(), 4);
        EXPECT_EQ(out, cipher);
        ecb.decrypt(cipher.data(), out.data(), 4);
        EXPECT_EQ(out, plain);
    }
}

// Random keys and block counts around the eight-block stride of the hardware path.
TEST(AesEcb, BothPaths_MatchOpenSslOnRandomKeysAndLengths)
{
    // The fixed seed makes the generator give the same numbers on every run.
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<std::size_t> blockCount(1, 40);
    for (int round = 0; round < 60; ++round) {
        const Bytes key = TestBytes::random(generator, 16);
        // The first 20 rounds take 1 to 20 blocks in turn, which covers lengths just under, at and
        // just over 8 and 16; the other 40 rounds draw from 1 to 40.
        const std::size_t blocks = round < 20 ? static_cast<std::size_t>(round + 1) : blockCount(generator);
        const Bytes plain = TestBytes::random(generator, blocks * 16);
        const Bytes expected = OpenSslOracle::encryptBlocks(key, plain);
        for (AesEcb::Path path : availablePaths()) {
            SCOPED_TRACE(std::string(nameOf(path)) + ", blocks " + std::to_string(blocks));
            AesEcb ecb(key.data(), path);
            Bytes out(plain.size());
            ecb.encrypt(plain.data(), out.data(), blocks);
            ASSERT_EQ(out, expected);
            Bytes back = out;  // in place, as the decoder uses it
            ecb.decrypt(back.data(), back.data(), blocks);
            ASSERT_EQ(back, plain);
        }
    }
}
