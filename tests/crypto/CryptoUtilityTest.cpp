/*
 * Pins the text format that encodeData writes and decodeData reads: a zlib stream, enciphered with
 * AES-128 in ECB mode with padding, then written as lower-case hex. The helpers build the same
 * text from zlib and OpenSSL directly, so the encoder is compared with an independent result and
 * the decoder is also fed streams that encodeData would not produce. Decoding reports each
 * refusal, whether for a bad key, damage or too long a plain text, as an empty string. The last
 * test covers encodeAes and decodeAes, which leave out the zlib step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "OpenSslOracle.h"
#include "ZelLibs/CryptoUtility.h"

using ZelLibs::CryptoUtility;

namespace {

using Bytes = std::vector<unsigned char>;

// A key of the tests' own: which damaged texts still happen to inflate depends on the key.
const std::string kKey("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16);
// The cap that applies when decodeData is given 0 as maxPlain: 102400 bytes are kept and 102401
// are refused.
constexpr std::size_t kDefaultCap = 102400;

std::string textOf(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

Bytes zlibCompress(const std::string& text)
{
    // compress needs room for the worst case and then overwrites length with the size it used, so
    // the buffer has to be cut back to it. Without that, unused zero bytes would be enciphered
    // along with the stream.
    uLongf length = compressBound(text.size());
    Bytes out(length);
    EXPECT_EQ(compress(out.data(), &length, reinterpret_cast<const Bytef*>(text.data()), text.size()), Z_OK);
    out.resize(length);
    return out;
}

// The encoded text as an independent encoder makes it: zlib, then OpenSSL, then hex.
std::string oracleEncode(const std::string& text, const std::string& key)
{
    // Cutting the key to 16 bytes matches encodeData, which leaves the rest of a longer key
    // unused.
    return TestBytes::toHex(OpenSslOracle::encryptEcb(TestBytes::of(key.substr(0, 16)), zlibCompress(text)));
}

// Takes a finished stream rather than a text, so that a test can append bytes to it or compress
// something far above the cap. The key is used whole here, so callers pass exactly 16 bytes.
std::string encodeStream(const Bytes& stream, const std::string& key)
{
    return TestBytes::toHex(OpenSslOracle::encryptEcb(TestBytes::of(key), stream));
}

// Readable JSON-like text that compresses well, as the server's replies do.
std::string jsonLike(std::size_t length, std::mt19937& generator)
{
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text = "{\"list\":[";
    while (text.size() < length) {
        text += "{\"id\":" + std::to_string(digit(generator)) + ",\"count\":" + std::to_string(digit(generator)) + "},";
    }
    // The loop overshoots, since it adds whole 19-character items to a 9-character start. For a
    // length of 20 it stops at 28 and the cut leaves exactly 20; the result is therefore seldom
    // complete JSON.
    text.resize(length);
    return text;
}

std::string upperCased(std::string text)
{
    // The parameter is unsigned char because std::toupper is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

TEST(CryptoUtility, EncodeData_MatchesZlibThenOpenSslThenHexOnRandomKeysAndTexts)
{
    std::mt19937 generator(99);
    std::uniform_int_distribution<std::size_t> length(1, 8000);
    for (int round = 0; round < 60; ++round) {
        const std::string key = textOf(TestBytes::random(generator, 16));
        const std::size_t size = length(generator);
        // Even rounds use random bytes, which hardly compress, and odd rounds use repetitive text,
        // so both kinds of zlib output are covered.
        const std::string text = round % 2 == 0 ? textOf(TestBytes::random(generator, size)) : jsonLike(size, generator);
        SCOPED_TRACE("length " + std::to_string(size));
        const std::string encoded = CryptoUtility::encodeData(text, key);
        ASSERT_EQ(encoded, oracleEncode(text, key));
        EXPECT_EQ(CryptoUtility::decodeData(encoded, key, 0), text);
    }
}

TEST(CryptoUtility, EncodeData_IsDeterministicLowerCaseAndAMultipleOf32Digits)
{
    const std::vector<std::string> texts = {"", "a", "{\"uid\":12,\"gold\":300}", std::string(5000, 'x')};
    for (const std::string& text : texts) {
        const std::string encoded = CryptoUtility::encodeData(text, kKey);
        const std::size_t streamLength = zlibCompress(text).size();
        // Padding adds 1 to 16 bytes, so a stream that already fills its blocks gains another. A
        // stream of 15 bytes gives 32 digits and one of 16 gives 64.
        EXPECT_EQ(encoded.size(), 32 * (streamLength / 16 + 1));
        EXPECT_EQ(encoded, CryptoUtility::encodeData(text, kKey));
        EXPECT_EQ(encoded.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    // An empty text still makes a short zlib stream, with header and checksum, which fills one
    // padded block.
    EXPECT_EQ(CryptoUtility::encodeData("", kKey).size(), 32u);
}

TEST(CryptoUtility, DecodeData_RestoresTextsUpToTheDefaultCap)
{
    std::mt19937 generator(3);
    // Zero bytes inside and at the end show that the length, not a terminator, bounds the text.
    // The last two entries sit exactly at the cap, one compressible and one not.
    const std::vector<std::string> texts = {
        "",
        "a",
        std::string("zero\0inside\0", 12),
        "{\"code\":0,\"data\":{\"price\":[10,20,30]}}",
        "提示",
        textOf(TestBytes::random(generator, 4096)),
        jsonLike(kDefaultCap, generator),
        textOf(TestBytes::random(generator, kDefaultCap)),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE("length " + std::to_string(text.size()));
        EXPECT_EQ(CryptoUtility::decodeData(CryptoUtility::encodeData(text, kKey), kKey, 0), text);
        EXPECT_EQ(CryptoUtility::decodeData(oracleEncode(text, kKey), kKey, 0), text);
    }
}

TEST(CryptoUtility, DecodeData_RefusesPlainTextLongerThanTheCap)
{
    std::mt19937 generator(4);
    const std::string eleven = "elevenbytes";
    const std::string longest = jsonLike(kDefaultCap + 1, generator);
    struct Case {
        std::string text;
        unsigned maxPlain;
        bool isKept;
    };
    // The cap is inclusive: the eleven bytes pass at 11 and fail at 10. A maxPlain of 0 selects
    // the default cap, and a larger value raises it, as the 102401-byte text shows.
    const std::vector<Case> cases = {
        {eleven, 10, false},
        {eleven, 11, true},
        {eleven, 12, true},
        {eleven, 1, false},
        {"", 1, true},
        {longest, 0, false},
        {longest, kDefaultCap + 1, true},
        {longest.substr(0, kDefaultCap), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.text.size()) + ", cap " + std::to_string(c.maxPlain));
        const std::string decoded = CryptoUtility::decodeData(CryptoUtility::encodeData(c.text, kKey), kKey, c.maxPlain);
        EXPECT_EQ(decoded, c.isKept ? c.text : "");
    }
}

TEST(CryptoUtility, DecodeData_GivesEmptyForWrongKeyTruncatedOrDamagedText)
{
    const std::string text = "{\"uid\":\"device-42\",\"gold\":1200,\"items\":[1,2,3],\"hearts\":15}";
    const std::string encoded = CryptoUtility::encodeData(text, kKey);
    // Three blocks or more are needed so that digit 40, which belongs to byte 20, lies in a block
    // that is neither the first nor the last.
    ASSERT_GE(encoded.size(), 96u);
    std::string otherKey = kKey;
    otherKey[5] = static_cast<char>(otherKey[5] ^ 0x01);

    auto damaged = [&](std::size_t position) {
        std::string copy = encoded;
        // Picks a digit that differs from the present one, so the text is changed whatever the key
        // made of it. In ECB mode one changed digit garbles the whole 16-byte block it lies in and
        // leaves the other blocks as they were.
        copy[position] = copy[position] == '0' ? '1' : '0';
        return copy;
    };
    struct Case {
        const char* name;
        std::string hex;
        std::string key;
    };
    // The checksum case aims at the last byte of the zlib stream, which belongs to its Adler-32.
    // Byte n starts at digit 2 * n, hence the doubled index; counting from the end of the hex
    // would hit padding instead.
    const std::vector<Case> cases = {
        {"wrong key", encoded, otherKey},
        {"empty", "", kKey},
        {"31 digits", encoded.substr(0, 31), kKey},
        {"last block dropped", encoded.substr(0, encoded.size() - 32), kKey},
        {"last digit dropped", encoded.substr(0, encoded.size() - 1), kKey},
        {"last two digits dropped", encoded.substr(0, encoded.size() - 2), kKey},
        {"first block only", encoded.substr(0, 32), kKey},
        {"damaged header", damaged(0), kKey},
        {"damaged middle", damaged(40), kKey},
        {"damaged checksum", damaged(2 * (zlibCompress(text).size() - 1)), kKey},
        {"not hex", std::string(encoded.size(), 'q'), kKey},
        {"key of 15 bytes", encoded, kKey.substr(0, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CryptoUtility::decodeData(c.hex, c.key, 0), "");
    }
}

TEST(CryptoUtility, DecodeData_AcceptsUpperCaseDigitsAndUsesFirst16KeyBytes)
{
    const std::string text = "{\"level\":25,\"stars\":3}";
    const std::string encoded = CryptoUtility::encodeData(text, kKey);
    EXPECT_EQ(CryptoUtility::decodeData(upperCased(encoded), kKey, 0), text);
    EXPECT_EQ(CryptoUtility::encodeData(text, kKey + "ignored"), encoded);
    EXPECT_EQ(CryptoUtility::decodeData(encoded, kKey + "ignored", 0), text);
    // A key shorter than 16 bytes is refused with an empty result, not filled up.
    EXPECT_EQ(CryptoUtility::encodeData(text, kKey.substr(0, 15)), "");
}

TEST(CryptoUtility, DecodeData_IgnoresBytesAfterTheEndOfTheZlibStream)
{
    const std::string text = "reply";
    Bytes stream = zlibCompress(text);
    // These bytes go in before encryption, so they are deciphered properly and reach the inflater
    // behind a complete stream.
    stream.insert(stream.end(), {0xde, 0xad, 0xbe, 0xef});
    EXPECT_EQ(CryptoUtility::decodeData(encodeStream(stream, kKey), kKey, 0), text);
}

// A hostile reply: a few KiB that inflate to 16 MiB.
TEST(CryptoUtility, DecodeData_StopsAnInflationBombAtTheCap)
{
    const std::string bomb(16 * 1024 * 1024, '\0');
    const std::string encoded = encodeStream(zlibCompress(bomb), kKey);
    // Fewer than 200000 digits means fewer than 100000 enciphered bytes, which confirms that the
    // input is small beside the 16 MiB it inflates to.
    EXPECT_LT(encoded.size(), 200000u);
    EXPECT_EQ(CryptoUtility::decodeData(encoded, kKey, 0), "");
    EXPECT_EQ(CryptoUtility::decodeData(encoded, kKey, 1000), "");
}

TEST(CryptoUtility, EncodeAesAndDecodeAes_SkipTheZlibLayer)
{
    std::mt19937 generator(21);
    // The lengths lie on both sides of a block boundary: 15 bytes fit one block with their
    // padding, while 16 need a second.
    for (std::size_t length : {1u, 15u, 16u, 17u, 1000u}) {
        const std::string plain = textOf(TestBytes::random(generator, length));
        const std::string hex = CryptoUtility::encodeAes(plain, kKey);
        EXPECT_EQ(hex, TestBytes::toHex(OpenSslOracle::encryptEcb(TestBytes::of(kKey), TestBytes::of(plain))));
        EXPECT_EQ(CryptoUtility::decodeAes(hex, kKey), plain);
        EXPECT_EQ(CryptoUtility::decodeAes(upperCased(hex), kKey), plain);
    }
    // Unlike encodeData, an empty text gives no block at all here. The six digits below are 3
    // bytes, less than the one whole block that decoding needs.
    EXPECT_EQ(CryptoUtility::encodeAes("", kKey), "");
    EXPECT_EQ(CryptoUtility::decodeAes("", kKey), "");
    EXPECT_EQ(CryptoUtility::decodeAes("abcdef", kKey), "");
    EXPECT_EQ(CryptoUtility::encodeAes("abc", kKey.substr(0, 8)), "");
}
