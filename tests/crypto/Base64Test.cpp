/*
 * Checks Base64 encoding and decoding through two entry points, the raw Base64 functions and the
 * CryptoUtility string wrappers. Fixed vectors come first, then malformed input whose result is
 * pinned by length and padding, then seeded random bytes compared with OpenSSL. Decoding is
 * lenient: a bad length gives nothing, while a character outside the alphabet is taken as zero.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "OpenSslOracle.h"
#include "ZelLibs/Base64.h"
#include "ZelLibs/CryptoUtility.h"

using ZelLibs::CryptoUtility;

namespace {

using Bytes = std::vector<unsigned char>;

}  // namespace

TEST(Base64, MatchesRfc4648TestVectorsBothWays)
{
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::enBase64(reinterpret_cast<const unsigned char*>(plain.data()), plain.size()), encoded);
        EXPECT_EQ(CryptoUtility::encodeBase64(plain), encoded);
        EXPECT_EQ(CryptoUtility::decodeBase64(encoded), plain);
    }
}

TEST(Base64, DeBase64_CountsBytesByLengthAndTrailingPadding)
{
    struct Case {
        std::string text;
        int written;
    };
    // The count is length / 4 * 3, less one for each '=' that ends the text, two at most, and 0
    // when the length is no multiple of 4. "A===" gives 3 - 2 = 1, while "AB=C" gives 3 because it
    // does not end in '='.
    const std::vector<Case> cases = {
        {"", 0},        {"Zg=", 0},      {"Zm9vY", 0},    {"Zm9vYg", 0},  {"Zg==", 1},   {"Zm8=", 2},
        {"Zm9v", 3},    {"====", 1},     {"A===", 1},     {"AB=C", 3},    {"Zm9vYg==", 4},
        {"!!!!", 3},    {"Zm9v\n\n\n\n", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        std::vector<unsigned char> out(c.text.size() / 4 * 3 + 8, 0xa5);
        EXPECT_EQ(Base64::deBase64(c.text, out.data()), c.written);
        for (std::size_t i = static_cast<std::size_t>(c.written); i < out.size(); ++i) {
            EXPECT_EQ(out[i], 0xa5) << "byte " << i << " written";
        }
    }
}

TEST(Base64, DecodeBase64_OfAFiveCharacterTextIsEmpty)
{
    EXPECT_EQ(CryptoUtility::decodeBase64("Zm9vY"), "");
    EXPECT_EQ(CryptoUtility::decodeBase64("abc"), "");
}

TEST(Base64, CharactersOutsideTheAlphabetCountAsZero)
{
    EXPECT_EQ(CryptoUtility::decodeBase64("Zm9v!!!!"), std::string("foo\0\0\0", 6));
    // 'A' stands for 0 as well, so both texts hold the values 0, 0, 25, 38 and decode to 00 06 66.
    EXPECT_EQ(CryptoUtility::decodeBase64(std::string("\xff\x80Zm", 4)), CryptoUtility::decodeBase64("AAZm"));
}

TEST(Base64, MatchesOpenSslOnRandomBytes)
{
    std::mt19937 generator(4648);
    // Steps of 7 pass through all remainders modulo 3: 1, 8 and 15 bytes end in two, one and no
    // '='.
    for (std::size_t length = 1; length < 200; length += 7) {
        const Bytes data = TestBytes::random(generator, length);
        const std::string encoded = Base64::enBase64(data.data(), data.size());
        ASSERT_EQ(encoded, OpenSslOracle::base64(data)) << "length " << length;
        const std::string decoded = CryptoUtility::decodeBase64(encoded);
        EXPECT_EQ(Bytes(decoded.begin(), decoded.end()), data);
    }
}
