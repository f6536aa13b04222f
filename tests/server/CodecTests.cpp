/*
 * Checks the cipher against a published vector, then the text codec against an independent
 * OpenSSL-based encoder and decoder. Agreement is tested crosswise, each side decoding what the
 * other encoded, so an error shared by the codec's own two directions would still show. The last
 * test feeds decode damaged or oversized input.
 */
#include "Aes128Ecb.h"
#include "EncodedText.h"
#include "OpenSslOracle.h"
#include "QfKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gameserver::Aes128Ecb;
using gameserver::EncodedText;

namespace {

const std::string& testKey()
{
    return QfKeys::serverDataKey();
}

std::string otherKey()
{
    // Sixteen bytes is a valid AES-128 key length, so the wrong-key case is refused for its
    // content and not for the key's size.
    return std::string(16, '\x5a');
}

}  // namespace

// FIPS-197 appendix C.1: AES-128 of 00112233...ff under 000102...0f.
TEST(Codec, Aes128Ecb_MatchesFips197VectorAndAddsAWholePaddingBlock)
{
    const Aes128Ecb cipher(OpenSslOracle::fromHex("000102030405060708090a0b0c0d0e0f"));
    const std::string plain = OpenSslOracle::fromHex("00112233445566778899aabbccddeeff");
    const std::string encrypted = cipher.encrypt(plain);
    ASSERT_EQ(encrypted.size(), 32u);
    // The vector covers only the first block; the second is padding, checked by the decryption
    // below.
    EXPECT_EQ(OpenSslOracle::toHex(encrypted.substr(0, 16)), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(cipher.decrypt(encrypted), plain);
}

TEST(Codec, EncodedText_ServerAndOracleAgreeInBothDirections)
{
    const std::vector<std::string> texts = {
        "",
        "{\"device_id\":\"abc\"}\n",
        std::string(5000, 'q'),
        std::string("with\0zero bytes\0", 16),
        std::string(EncodedText::maxPlainBytes, '{'),
    };
    const EncodedText codec(testKey());
    for (const std::string& text : texts) {
        // Any compression level is the encoder's choice: the two agree on
        // what a text's encoding decodes to, not on its bytes.
        const std::string encoded = codec.encode(text);
        SCOPED_TRACE("length " + std::to_string(text.size()));
        // A 16-byte cipher block is written as 32 hex digits.
        EXPECT_EQ(encoded.size() % 32, 0u);
        EXPECT_EQ(OpenSslOracle::decode(encoded, testKey()), text);
        EXPECT_EQ(codec.decode(OpenSslOracle::encode(text, testKey())), text);
    }
}

TEST(Codec, EncodedText_EmptyTextIsOneBlockOf32Digits)
{
    // An empty zlib stream is shorter than 16 bytes, so with padding it fills exactly one block.
    EXPECT_EQ(EncodedText(testKey()).encode("").size(), 32u);
}

TEST(Codec, EncodedText_AcceptsUpperCaseDigits)
{
    std::string encoded = OpenSslOracle::encode("{\"a\":1}", testKey());
    for (char& digit : encoded) {
        digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
    }
    EXPECT_EQ(EncodedText(testKey()).decode(encoded), "{\"a\":1}");
}

TEST(Codec, EncodedText_RefusesWhatIsNotTheEncodingOfAtMostTheCap)
{
    const std::string good = OpenSslOracle::encode("{\"map_build\":1}", testKey());
    // Each entry is meant to fail for one reason. The non-hex text has a full block's 32
    // characters, the cut one still ends on a block boundary, and the last is correctly padded and
    // encrypted under the right key, so only decompression can refuse it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"odd number of digits", good.substr(1)},
        {"not hex", std::string(32, 'z')},
        {"a partial block", good.substr(0, 30)},
        {"cut after the first block", good.substr(0, good.size() - 32)},
        {"another key", OpenSslOracle::encode("{\"map_build\":1}", otherKey())},
        {"one byte over the game's cap",
         OpenSslOracle::encode(std::string(EncodedText::maxPlainBytes + 1, 'x'), testKey())},
        {"ciphertext of no zlib stream", OpenSslOracle::toHex(Aes128Ecb(testKey()).encrypt("plainly not zlib"))},
    };
    const EncodedText codec(testKey());
    for (const auto& [what, text] : cases) {
        EXPECT_FALSE(codec.decode(text).has_value()) << what;
    }
}
