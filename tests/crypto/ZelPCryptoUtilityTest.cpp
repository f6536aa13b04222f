/*
 * Tests the pointer-based AES-128, hex, digest and Base64 functions, which write to a buffer of
 * the caller and return the number of bytes that count. Output buffers are mostly filled with a
 * marker and made longer than needed, so a write past the expected end shows up. OpenSSL supplies
 * the expected ciphers and also builds blocks with a chosen last byte, which a normal encoder
 * would not emit. Null pointers and empty input are expected to give 0 or an empty string, with
 * the output left alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "OpenSslOracle.h"
#include "ZelLibs/ZelPCryptoUtility.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kUntouched = 0xa5;
// Room left after every output, to catch a write past what a function says it wrote.
constexpr std::size_t kGuard = 48;

const Bytes kKey = TestBytes::fromHex("000102030405060708090a0b0c0d0e0f");

// The guard comes on top of the requested size, so guarded(0) gives 48 marked bytes for calls that
// must write nothing.
Bytes guarded(std::size_t size)
{
    return Bytes(size + kGuard, kUntouched);
}

// The byte at from is included in the check. Positions past the end leave nothing to compare and
// count as untouched.
bool isUntouchedFrom(const Bytes& buffer, std::size_t from)
{
    for (std::size_t i = from; i < buffer.size(); ++i) {
        if (buffer[i] != kUntouched) {
            return false;
        }
    }
    return true;
}

Bytes encode(const Bytes& plain, const Bytes& key)
{
    // Sixteen is the most that padding adds, reached when the plain text already fills its blocks:
    // 16 bytes become 32.
    Bytes out = guarded(plain.size() + 16);
    const int written = ZelPCryptoUtility::encodeAES128(plain.data(), static_cast<unsigned>(plain.size()), key.data(),
                                                        out.data());
    // The check must precede the resize, which cuts off the marked bytes it looks at.
    EXPECT_TRUE(isUntouchedFrom(out, static_cast<std::size_t>(written)));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

// Deciphered blocks under kKey whose last byte is chosen, for the padding rule.
Bytes cipherOfBlocksEndingIn(std::size_t blocks, unsigned char lastByte)
{
    // encryptBlocks adds no padding, so the blocks decipher to exactly these bytes. The filler
    // 0x42 is unlike a pad, which shows that the decoder does not look at the bytes before the
    // last one. At least one block is required, because back() needs a byte to set.
    Bytes plain(blocks * 16, 0x42);
    plain.back() = lastByte;
    return OpenSslOracle::encryptBlocks(kKey, plain);
}

}  // namespace

TEST(ZelPCryptoUtility, EncodeAES128_WritesWholeBlocksPlusOnePaddedBlock)
{
    struct Case {
        std::size_t length;
        int written;
    };
    // The size is (length / 16 + 1) * 16, so 100 bytes give 112 with a pad of 12, and 32 give 48
    // with a pad of 16.
    const std::vector<Case> cases = {{1, 16}, {15, 16}, {16, 32}, {17, 32}, {31, 32}, {32, 48}, {33, 48}, {100, 112}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        const Bytes plain(c.length, 0x61);
        const Bytes cipher = encode(plain, kKey);
        // A fatal assertion, since taking the last 16 bytes below relies on the cipher being at
        // least one block long.
        ASSERT_EQ(cipher.size(), static_cast<std::size_t>(c.written));
        EXPECT_EQ(cipher, OpenSslOracle::encryptEcb(kKey, plain));
        // The last block deciphers to the remaining bytes and then the pad, each byte the pad's length.
        const Bytes last = OpenSslOracle::decryptBlocks(kKey, Bytes(cipher.end() - 16, cipher.end()));
        // For 100 bytes the rest is 4, so positions 4 to 15 must each hold 12. For 16 bytes the
        // rest is 0 and the whole last block holds 16.
        const std::size_t rest = c.length % 16;
        for (std::size_t i = rest; i < 16; ++i) {
            EXPECT_EQ(last[i], 16 - rest) << "byte " << i;
        }
    }
}

TEST(ZelPCryptoUtility, EncodeAES128_ReturnsZeroAndWritesNothingForNullOrEmpty)
{
    const Bytes plain(20, 0x61);
    struct Case {
        const char* name;
        const unsigned char* in;
        unsigned length;
        const unsigned char* key;
        // The output buffer is made anew for each case, so the table can say only whether to pass
        // it, not its address.
        bool hasOut;
    };
    // One argument is bad in each row and the others are valid, so the 0 can be traced to that
    // argument.
    const std::vector<Case> cases = {
        {"length 0", plain.data(), 0, kKey.data(), true},
        {"null input", nullptr, 20, kKey.data(), true},
        {"null key", plain.data(), 20, nullptr, true},
        {"null output", plain.data(), 20, kKey.data(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out = guarded(0);
        EXPECT_EQ(ZelPCryptoUtility::encodeAES128(c.in, c.length, c.key, c.hasOut ? out.data() : nullptr), 0);
        EXPECT_TRUE(isUntouchedFrom(out, 0));
    }
}

TEST(ZelPCryptoUtility, EncodeAndDecodeAES128_MatchOpenSslOnRandomKeysAndLengths)
{
    std::mt19937 generator(7);
    std::uniform_int_distribution<std::size_t> length(1, 6000);
    for (int round = 0; round < 80; ++round) {
        const Bytes key = TestBytes::random(generator, 16);
        // The first 40 rounds take the lengths 1 to 40 in order, which passes two block
        // boundaries; the others are random.
        const Bytes plain = TestBytes::random(generator, round < 40 ? static_cast<std::size_t>(round + 1) : length(generator));
        SCOPED_TRACE("length " + std::to_string(plain.size()));
        const Bytes expected = OpenSslOracle::encryptEcb(key, plain);
        ASSERT_EQ(encode(plain, key), expected);

        Bytes out = guarded(expected.size());
        const int plainLength = ZelPCryptoUtility::decodeAES128(expected.data(), static_cast<unsigned>(expected.size()),
                                                                key.data(), out.data());
        ASSERT_EQ(plainLength, static_cast<int>(plain.size()));
        EXPECT_EQ(Bytes(out.begin(), out.begin() + plainLength), plain);
        // Checked from the cipher length rather than the plain length, because the deciphered pad
        // may be left in the buffer after the text. A caller therefore needs room for all the
        // whole blocks of the cipher.
        EXPECT_TRUE(isUntouchedFrom(out, expected.size()));
    }
}

TEST(ZelPCryptoUtility, DecodeAES128_TakesPadLengthFromLastByteOnly)
{
    struct Case {
        const char* name;
        std::size_t blocks;
        unsigned char lastByte;
        std::size_t trailing;  // bytes after the last whole block
        int expected;
    };
    // The result is the length of the whole blocks minus the last deciphered byte, or 0 if that
    // byte is larger. Three blocks ending in 0x20 give 48 - 32 = 16, although a proper pad is at
    // most 16. Two blocks ending in 0x21 would give 32 - 33, so 0 is returned.
    const std::vector<Case> cases = {
        {"pad 1", 1, 0x01, 0, 15},
        {"pad 16 of one block", 1, 0x10, 0, 0},
        {"last byte 0 keeps every byte", 2, 0x00, 0, 32},
        {"last byte 0x20 removes 32", 3, 0x20, 0, 16},
        {"last byte equal to the length", 2, 0x20, 0, 0},
        {"last byte beyond the length", 2, 0x21, 0, 0},
        {"last byte 0xff beyond the length", 1, 0xff, 0, 0},
        {"trailing partial block ignored", 2, 0x10, 8, 16},
        {"trailing 15 bytes ignored", 1, 0x04, 15, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes in = cipherOfBlocksEndingIn(c.blocks, c.lastByte);
        // The extra bytes follow the enciphered blocks, so the pad length must still come from the
        // last whole block: 40 bytes count as 32, and 32 - 16 leaves 16.
        in.insert(in.end(), c.trailing, 0x77);
        Bytes out = guarded(in.size());
        EXPECT_EQ(ZelPCryptoUtility::decodeAES128(in.data(), static_cast<unsigned>(in.size()), kKey.data(), out.data()),
                  c.expected);
        EXPECT_TRUE(isUntouchedFrom(out, c.blocks * 16));
    }
}

TEST(ZelPCryptoUtility, DecodeAES128_ReturnsZeroAndWritesNothingWithoutAWholeBlock)
{
    const Bytes in = cipherOfBlocksEndingIn(1, 0x01);
    // Lengths 0 to 15 hold no whole block, so there is no last byte to read a pad length from.
    for (unsigned length = 0; length < 16; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        Bytes out = guarded(0);
        EXPECT_EQ(ZelPCryptoUtility::decodeAES128(in.data(), length, kKey.data(), out.data()), 0);
        EXPECT_TRUE(isUntouchedFrom(out, 0));
    }
    // The three calls share one buffer, and the single check after them covers them all.
    Bytes out = guarded(16);
    EXPECT_EQ(ZelPCryptoUtility::decodeAES128(nullptr, 16, kKey.data(), out.data()), 0);
    EXPECT_EQ(ZelPCryptoUtility::decodeAES128(in.data(), 16, nullptr, out.data()), 0);
    EXPECT_EQ(ZelPCryptoUtility::decodeAES128(in.data(), 16, kKey.data(), nullptr), 0);
    EXPECT_TRUE(isUntouchedFrom(out, 0));
}

TEST(ZelPCryptoUtility, DecodeAES128_UnderWrongKeyStaysWithinDecipheredLength)
{
    std::mt19937 generator(11);
    // The 100 bytes become 112 with padding. Under another key the last byte can take any value,
    // so the result is not predictable, but it has to stay between 0 and 112.
    const Bytes in = OpenSslOracle::encryptEcb(kKey, Bytes(100, 0x33));
    for (int round = 0; round < 50; ++round) {
        const Bytes wrongKey = TestBytes::random(generator, 16);
        Bytes out = guarded(in.size());
        const int length =
            ZelPCryptoUtility::decodeAES128(in.data(), static_cast<unsigned>(in.size()), wrongKey.data(), out.data());
        EXPECT_GE(length, 0);
        EXPECT_LE(length, static_cast<int>(in.size()));
        EXPECT_TRUE(isUntouchedFrom(out, in.size()));
    }
}

TEST(ZelPCryptoUtility, ByteToHexString_GivesLowerCaseHighNibbleFirst)
{
    const Bytes bytes = {0x00, 0xab, 0xff, 0x10, 0x09};
    // A zero high nibble is still written, so each byte gives two digits and the text is twice as
    // long as the count.
    EXPECT_EQ(ZelPCryptoUtility::byteToHexString(bytes.data(), 3), "00abff");
    EXPECT_EQ(ZelPCryptoUtility::byteToHexString(bytes.data(), 5), "00abff1009");
    EXPECT_EQ(ZelPCryptoUtility::byteToHexString(bytes.data(), 0), "");
    EXPECT_EQ(ZelPCryptoUtility::byteToHexString(nullptr, 3), "");
}

TEST(ZelPCryptoUtility, HexStringToByte_ConvertsPairsAndLoneLastDigitAsHighNibble)
{
    struct Case {
        std::string hex;
        Bytes expected;
    };
    // Each pair gives high * 16 + low, cut to one byte, with letters after 'f' counting on from
    // 16. "Gg" is 16 * 16 + 16 = 272, which leaves 16, or 0x10. An odd count rounds up, so 3
    // digits give 2 bytes. The embedded zero in the last row is a character worth 0 and does not
    // end the text.
    const std::vector<Case> cases = {
        {"ABcd", {0xab, 0xcd}},
        {"abc", {0xab, 0xc0}},
        {"", {}},
        {"7", {0x70}},
        {"00ff10", {0x00, 0xff, 0x10}},
        {"zz", {0x53}},  // 35 * 16 + 35 = 595, modulo 256
        {"g0", {0x00}},  // 'g' counts 16: 16 * 16 = 256, modulo 256
        {"Gg", {0x10}},
        {"--", {0x00}},
        {std::string("\xff\x80", 2), {0x00}},
        {std::string("a\0b", 3), {0xa0, 0xb0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hex \"" + c.hex + "\"");
        Bytes out = guarded(c.expected.size());
        const int written = ZelPCryptoUtility::hexStringToByte(c.hex, out.data());
        ASSERT_EQ(written, static_cast<int>(c.expected.size()));
        EXPECT_EQ(Bytes(out.begin(), out.begin() + written), c.expected);
        EXPECT_TRUE(isUntouchedFrom(out, c.expected.size()));
    }
    EXPECT_EQ(ZelPCryptoUtility::hexStringToByte("abcd", nullptr), 0);
}

TEST(ZelPCryptoUtility, HexStringToByte_OfAPieceReadsOnlyItsLength)
{
    const std::string hex = "abcdef";
    Bytes out = guarded(2);
    // Starting at 'b', the three digits are "bcd" and the lone 'd' becomes 0xd0. Reading one digit
    // too many would give 0xde.
    EXPECT_EQ(ZelPCryptoUtility::hexStringToByte(hex.data() + 1, 3, out.data()), 2);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 2), (Bytes{0xbc, 0xd0}));
    EXPECT_TRUE(isUntouchedFrom(out, 2));
    EXPECT_EQ(ZelPCryptoUtility::hexStringToByte(nullptr, 0, out.data()), 0);
    EXPECT_EQ(ZelPCryptoUtility::hexStringToByte(nullptr, 4, out.data()), 0);
}

TEST(ZelPCryptoUtility, HexCharToInt_ReadsDigitsAndLettersByAsciiRules)
{
    // The characters just before and after the digit and letter ranges must count as 0. The codes
    // 0xc1 and 0xe1 are 'A' and 'a' with the top bit set, so they catch a conversion that drops
    // that bit.
    const std::vector<std::pair<char, int>> cases = {
        {'0', 0},  {'9', 9},  {'a', 10}, {'A', 10}, {'f', 15}, {'F', 15}, {'g', 16},   {'G', 16},
        {'z', 35}, {'Z', 35}, {'@', 0},  {'[', 0},  {'`', 0},  {'{', 0},  {' ', 0},    {'/', 0},
        {':', 0},  {'\0', 0}, {'\x7f', 0}, {static_cast<char>(0xc1), 0}, {static_cast<char>(0xe1), 0},
    };
    for (const auto& [character, value] : cases) {
        EXPECT_EQ(ZelPCryptoUtility::hexCharToInt(character), value) << "code " << static_cast<int>(character);
    }
}

TEST(ZelPCryptoUtility, DigestAndBase64Wrappers_ReturnZeroForNullOrEmpty)
{
    const Bytes data = TestBytes::of("abc");
    const Bytes key = TestBytes::of("key");
    // Larger than the longest output written here, the 20 bytes of SHA-1.
    unsigned char out[32];
    EXPECT_EQ(ZelPCryptoUtility::encodeMd5(nullptr, 3, out), 0);
    EXPECT_EQ(ZelPCryptoUtility::encodeMd5(data.data(), 0, out), 0);
    EXPECT_EQ(ZelPCryptoUtility::encodeMd5(data.data(), 3, nullptr), 0);
    EXPECT_EQ(ZelPCryptoUtility::encodeSHA1(nullptr, 3, key.data(), 3, out), 0);
    EXPECT_EQ(ZelPCryptoUtility::encodeSHA1(data.data(), 0, key.data(), 3, out), 0);
    EXPECT_EQ(ZelPCryptoUtility::encodeSHA1(data.data(), 3, nullptr, 3, out), 0);
    EXPECT_EQ(ZelPCryptoUtility::encodeSHA1(data.data(), 3, key.data(), 0, out), 0);
    EXPECT_EQ(ZelPCryptoUtility::encodeSHA1(data.data(), 3, key.data(), 3, nullptr), 0);
    EXPECT_EQ(ZelPCryptoUtility::encodeBase64(nullptr, 3), "");
    EXPECT_EQ(ZelPCryptoUtility::encodeBase64(data.data(), 0), "");
    EXPECT_EQ(ZelPCryptoUtility::decodeBase64("", out), 0);
    // The text is valid and stands for "abc", so the 0 comes from the missing output buffer alone.
    EXPECT_EQ(ZelPCryptoUtility::decodeBase64("YWJj", nullptr), 0);
}

TEST(ZelPCryptoUtility, DigestAndBase64Wrappers_MatchOpenSsl)
{
    std::mt19937 generator(5);
    // 55 and 56 bytes lie on either side of the point where hash padding needs another block, and
    // 64 and 65 on either side of a full block.
    for (std::size_t length : {1u, 3u, 55u, 56u, 64u, 65u, 1000u}) {
        SCOPED_TRACE("length " + std::to_string(length));
        const Bytes data = TestBytes::random(generator, length);
        // The added 1 keeps the key from being empty, which encodeSHA1 would refuse. Data of 64
        // and 65 bytes gets keys of 65 and 66, which HMAC hashes first.
        const Bytes key = TestBytes::random(generator, length % 100 + 1);
        Bytes md5(16);
        ASSERT_EQ(ZelPCryptoUtility::encodeMd5(data.data(), static_cast<unsigned>(length), md5.data()), 16);
        EXPECT_EQ(md5, OpenSslOracle::md5(data));
        Bytes hmac(20);
        ASSERT_EQ(ZelPCryptoUtility::encodeSHA1(data.data(), static_cast<unsigned>(length), key.data(),
                                                static_cast<unsigned>(key.size()), hmac.data()),
                  20);
        EXPECT_EQ(hmac, OpenSslOracle::hmacSha1(key, data));
        const std::string text = ZelPCryptoUtility::encodeBase64(data.data(), static_cast<unsigned>(length));
        EXPECT_EQ(text, OpenSslOracle::base64(data));
        // Sized for whole groups of three, so it can exceed the data: one byte encodes to 4
        // characters and gets room for 3. The returned count says how many of them are data.
        Bytes back(text.size() / 4 * 3);
        ASSERT_EQ(ZelPCryptoUtility::decodeBase64(text, back.data()), static_cast<int>(length));
        EXPECT_EQ(Bytes(back.begin(), back.begin() + static_cast<std::ptrdiff_t>(length)), data);
    }
}
