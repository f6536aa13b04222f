/*
 * Compares the MD5, SHA-1 and HMAC-SHA1 code with published test values and with OpenSSL on seeded
 * random data. Messages are fed whole and in pieces, because the hashes buffer partial blocks of
 * 64 bytes between updates and the digest must not depend on where the cuts fall. The two hashes
 * end differently: an MD5 object can go on after its digest is read, while finishing SHA-1 wipes
 * its context, which then has to be initialised again. Further tests run two SHA-1 objects at once
 * and try HMAC keys around the block size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "OpenSslOracle.h"
#include "ZelLibs/CryptoUtility.h"
#include "ZelLibs/MD5.h"
#include "ZelLibs/SHA1.h"

using ZelLibs::CryptoUtility;

namespace {

using Bytes = std::vector<unsigned char>;

// Hashes data in pieces of pieceLength, which must be above 0 or the loop would not advance. Empty
// data makes no update at all and gives the digest of the empty message.
Bytes sha1Of(const Bytes& data, std::size_t pieceLength)
{
    SHA1 sha1;
    SHA1_CTX context;
    sha1.SHA1Init(&context);
    for (std::size_t offset = 0; offset < data.size(); offset += pieceLength) {
        // The last piece takes what is left: 250 bytes in pieces of 100 are fed as 100, 100 and
        // 50.
        sha1.SHA1Update(&context, data.data() + offset, std::min(pieceLength, data.size() - offset));
    }
    Bytes digest(20);
    sha1.SHA1Final(digest.data(), &context);
    return digest;
}

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

}  // namespace

TEST(MD5, MatchesRfc1321TestSuite)
{
    // The last text is 80 characters long and the one before it 62. The first exceeds one block,
    // and the second leaves too little of its block for the padding, so both need a second block.
    const std::vector<std::pair<std::string, std::string>> suite = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {repeated("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) {
        SCOPED_TRACE("\"" + text + "\"");
        MD5 md5;
        md5.update(text);
        EXPECT_EQ(md5.toString(), digest);
        // The wrapper hashes the same text in a single call and must agree with the object fed by
        // update.
        EXPECT_EQ(CryptoUtility::encodeMd5(text), digest);
    }
}

TEST(MD5, DigestFinishesACopySoLaterUpdatesContinueTheMessage)
{
    MD5 md5;
    md5.update("message ");
    // Reading the digest here must not add the final padding to the running state. If it did, the
    // update with "digest" below would not give the known value for "message digest".
    EXPECT_EQ(md5.toString(), TestBytes::toHex(OpenSslOracle::md5(TestBytes::of("message "))));
    EXPECT_EQ(md5.toString(), md5.toString());
    md5.update("digest");
    EXPECT_EQ(md5.toString(), "f96b697d7cb7938d525a2f31aaf161d0");
    // Without the reset, "abc" would be hashed as a continuation of "message digest".
    md5.reset();
    md5.update("abc");
    EXPECT_EQ(md5.toString(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5, MatchesOpenSslOnRandomDataFedInPieces)
{
    std::mt19937 generator(1321);
    std::uniform_int_distribution<std::size_t> length(0, 5000);
    std::uniform_int_distribution<std::size_t> piece(1, 130);
    for (int round = 0; round < 60; ++round) {
        // The first 20 rounds cover lengths 50 to 69 one by one. Padding takes a 1 bit, held in
        // one byte, and an 8-byte length, so 55 bytes still fit one block, 56 need a second and 64
        // fill one exactly.
        const Bytes data = TestBytes::random(generator, round < 20 ? static_cast<std::size_t>(50 + round) : length(generator));
        // Pieces of 1 to 130 bytes may be smaller than a 64-byte block, leaving a partly filled
        // buffer, or may span two blocks in one call.
        const std::size_t pieceLength = piece(generator);
        MD5 md5;
        for (std::size_t offset = 0; offset < data.size(); offset += pieceLength) {
            md5.update(data.data() + offset, std::min(pieceLength, data.size() - offset));
        }
        // The two calls to digest() form one range, so both must return the same pointer and the
        // second must leave the 16 bytes unchanged.
        EXPECT_EQ(Bytes(md5.digest(), md5.digest() + 16), OpenSslOracle::md5(data))
            << "length " << data.size() << ", pieces of " << pieceLength;
    }
}

TEST(SHA1, MatchesRfc3174TestsAndTheEmptyMessage)
{
    struct Case {
        std::string piece;
        int repeat;
        std::string digest;
    };
    // The million single characters fill the buffer byte by byte. The 64-character piece fills
    // whole blocks in each update, and the empty piece makes one update of length 0.
    const std::vector<Case> cases = {
        {"abc", 1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"a", 1000000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"0123456701234567012345670123456701234567012345670123456701234567", 10,
         "dea356a2cddd90c7a7ecedc5ebb563934f460452"},
        {"", 1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digest);
        // As RFC 3174's driver does: one update per repetition.
        SHA1 sha1;
        SHA1_CTX context;
        sha1.SHA1Init(&context);
        for (int i = 0; i < c.repeat; ++i) {
            sha1.SHA1Update(&context, reinterpret_cast<const unsigned char*>(c.piece.data()), c.piece.size());
        }
        Bytes digest(20);
        sha1.SHA1Final(digest.data(), &context);
        EXPECT_EQ(TestBytes::toHex(digest), c.digest);
    }
}

TEST(SHA1, FinalWipesTheContext)
{
    SHA1 sha1;
    SHA1_CTX context;
    sha1.SHA1Init(&context);
    // Six bytes do not fill a block, so they wait in the context until the final call. The
    // comparison below fails if they, the hash state or the counters remain.
    sha1.SHA1Update(&context, reinterpret_cast<const unsigned char*>("secret"), 6);
    unsigned char digest[20];
    sha1.SHA1Final(digest, &context);
    const SHA1_CTX zero = {};
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof context), 0);
}

TEST(SHA1, MatchesOpenSslOnRandomDataFedInPieces)
{
    std::mt19937 generator(3174);
    std::uniform_int_distribution<std::size_t> length(0, 5000);
    std::uniform_int_distribution<std::size_t> piece(1, 130);
    for (int round = 0; round < 60; ++round) {
        const Bytes data = TestBytes::random(generator, round < 20 ? static_cast<std::size_t>(50 + round) : length(generator));
        const std::size_t pieceLength = piece(generator);
        EXPECT_EQ(sha1Of(data, pieceLength), OpenSslOracle::sha1(data))
            << "length " << data.size() << ", pieces of " << pieceLength;
    }
}

TEST(SHA1, SeparateObjectsHashCorrectlyOnTwoThreadsAtOnce)
{
    // Each thread makes 8 passes over 256 KiB in 64 updates each, so the two are likely to
    // overlap. Working storage shared between SHA1 objects would mix the messages and show up as
    // mismatches.
    std::mt19937 generator(2);
    const Bytes first = TestBytes::random(generator, 256 * 1024);
    const Bytes second = TestBytes::random(generator, 256 * 1024);
    const Bytes firstDigest = OpenSslOracle::sha1(first);
    const Bytes secondDigest = OpenSslOracle::sha1(second);
    auto hashRepeatedly = [](const Bytes& data, const Bytes& expected, int& mismatches) {
        for (int i = 0; i < 8; ++i) {
            mismatches += sha1Of(data, 4096) == expected ? 0 : 1;
        }
    };
    int firstMismatches = 0;
    int secondMismatches = 0;
    // std::thread copies its arguments, so the data is passed through std::cref to avoid that and
    // the counter through std::ref, without which the int& parameter could not bind.
    std::thread one(hashRepeatedly, std::cref(first), std::cref(firstDigest), std::ref(firstMismatches));
    std::thread two(hashRepeatedly, std::cref(second), std::cref(secondDigest), std::ref(secondMismatches));
    // Each counter is written by one thread alone and read after both joins, so no lock is needed.
    one.join();
    two.join();
    EXPECT_EQ(firstMismatches, 0);
    EXPECT_EQ(secondMismatches, 0);
}

TEST(SHA1, HmacMatchesRfc2202IncludingEightyByteKeys)
{
    struct Case {
        Bytes key;
        Bytes data;
        std::string mac;
    };
    // HMAC replaces a key longer than the 64-byte block by its SHA-1 digest, which the two 80-byte
    // keys exercise. Shorter keys are filled up with zero bytes.
    const std::vector<Case> cases = {
        {Bytes(20, 0x0b), TestBytes::of("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
        {TestBytes::of("Jefe"), TestBytes::of("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {Bytes(20, 0xaa), Bytes(50, 0xdd), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {TestBytes::fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Bytes(50, 0xcd),
         "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {Bytes(20, 0x0c), TestBytes::of("Test With Truncation"), "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {Bytes(80, 0xaa), TestBytes::of("Test Using Larger Than Block-Size Key - Hash Key First"),
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {Bytes(80, 0xaa), TestBytes::of("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mac);
        SHA1 sha1;
        Bytes mac(20);
        // The argument order differs between the two calls: hmac_sha takes the key before the
        // data, encodeSHA1 below takes the data first.
        sha1.hmac_sha(c.key.data(), c.key.size(), c.data.data(), c.data.size(), mac.data());
        EXPECT_EQ(TestBytes::toHex(mac), c.mac);
        const std::string key(c.key.begin(), c.key.end());
        const std::string data(c.data.begin(), c.data.end());
        EXPECT_EQ(CryptoUtility::encodeSHA1(data, key), c.mac);
    }
}

TEST(SHA1, HmacMatchesOpenSslAroundTheBlockSizeOfKeys)
{
    std::mt19937 generator(2104);
    // A key of 64 bytes is used as it stands, while one of 65 is hashed first. The empty key is
    // valid here, although ZelPCryptoUtility::encodeSHA1 returns 0 for a key length of 0.
    for (std::size_t keyLength : {0u, 1u, 63u, 64u, 65u, 200u}) {
        const Bytes key = TestBytes::random(generator, keyLength);
        const Bytes data = TestBytes::random(generator, 100 + keyLength);
        const std::string keyText(key.begin(), key.end());
        const std::string dataText(data.begin(), data.end());
        EXPECT_EQ(CryptoUtility::encodeSHA1(dataText, keyText), TestBytes::toHex(OpenSslOracle::hmacSha1(key, data)))
            << "key of " << keyLength;
    }
}
