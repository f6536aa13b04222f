/*
 * Checks the save-value codec and the picture-list reader of GameUtil. Encoded blobs are compared
 * with fixed bytes and with blobs that OpenSslOracle builds apart from GameUtil, and decoding is
 * fed oracle blobs, so an error made alike in both directions cannot cancel out. Refused input
 * must come back as an empty string plus a log line. The list tests write JSON into a scratch
 * folder that the shared FileUtils searches while a test runs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/GameUtil.h"
#include "QfKeys.h"
#include "OpenSslOracle.h"
#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

const std::string kTestKey = "000102030405060708090a0b0c0d0e0f";

TEST(SaveBlob, GoldenBlobsUnderTheTestKey)
{
    // The test builds' save key is the bytes 00 01 ... 0f; a game build has its own.
    if (OpenSslOracle::toHex(QfKeys::saveDataKey()) != kTestKey) {
        // Skipping ends this test alone. The comparisons with the oracle pass the current key
        // along, so they hold under any save key.
        GTEST_SKIP() << "the golden blobs are made under the test builds' save key";
    }
    const struct {
        std::string text;
        std::string hex;
    } cases[] = {
        {"15", "bbb637c0b9d25acd28ecbf299407d308"},
        {"CurrentHeart", "9fa6d765b7d6f4addf208589f6795c7d76c158d1f9c63c3d8555f1a9c988cd80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OpenSslOracle::toHex(GameUtil::encode(c.text)), c.hex) << c.text;
    }
}

TEST(SaveBlob, EncodeMatchesZlibAndOpenSsl)
{
    // Stepping by 7 visits all 256 byte values within the first 256 steps, zero included, so the
    // text also covers bytes that would end a C string.
    std::string binary;
    for (int i = 0; i < 300; ++i) {
        binary += static_cast<char>(i * 7);
    }
    for (const std::string& text : {std::string(), std::string("0"), std::string("-123"), std::string(500, 'x'),
                                    std::string("\xe6\x8f\x90\xe7\xa4\xba"), binary}) {
        EXPECT_EQ(GameUtil::encode(text), OpenSslOracle::encodeBlob(text, QfKeys::saveDataKey())) << text.size();
    }
}

TEST(SaveBlob, DecodeGivesBackEveryTextUpToTheLongestValue)
{
    const std::string longest(GameUtil::kMaxSaveValueLength, 'q');
    // The length 3 is needed: without it the string would stop at the zero byte and hold just "a".
    for (const std::string& text : {std::string(), std::string("8"), std::string("a\0b", 3), longest}) {
        EXPECT_EQ(GameUtil::decode(OpenSslOracle::encodeBlob(text, QfKeys::saveDataKey())), text) << text.size();
    }
}

TEST(SaveBlob, TextLongerThanTheLongestValueIsRefusedWithALogLine)
{
    engine::LogCapture log;
    EXPECT_EQ(GameUtil::encode(std::string(GameUtil::kMaxSaveValueLength + 1, 'q')), "");
    EXPECT_TRUE(log.contains("save value")) << log.text();
}

TEST(SaveBlob, DamagedBlobsReadAsEmptyWithALogLine)
{
    // The cuts below need a blob of more than 16 bytes, or substr(0, 16) would return it whole and
    // it would decode.
    const std::string good = GameUtil::encode("CurrentGold");
    std::string flipped = good;
    flipped[3] = static_cast<char>(flipped[3] ^ 0x40);
    std::string flippedLast = good;
    flippedLast.back() = static_cast<char>(flippedLast.back() ^ 0x01);
    const std::string otherKey = OpenSslOracle::encodeBlob("CurrentGold", std::string(16, '\x7f'));
    // Comes from the oracle because encode refuses a text of this length; the blob itself is well
    // formed, so decode has to notice the size of the result.
    const std::string inflatesTooFar =
        OpenSslOracle::encodeBlob(std::string(GameUtil::kMaxSaveValueLength + 1, 'z'), QfKeys::saveDataKey());
    const struct {
        const char* what;
        std::string blob;
    } cases[] = {
        {"flipped byte", flipped},
        {"flipped last byte", flippedLast},
        {"another key", otherKey},
        {"cut short", good.substr(0, 16)},
        {"not whole blocks", good.substr(0, 20)},
        {"one byte", good.substr(0, 1)},
        {"zero block", std::string(16, '\0')},
        {"plain text", "12345678901234567890123456789012"},
        {"longer than any value", inflatesTooFar},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a line logged for an earlier blob cannot satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_EQ(GameUtil::decode(c.blob), "") << c.what;
        EXPECT_TRUE(log.contains("save value")) << c.what;
    }
}

class ImageListTest : public ::testing::Test {
protected:
    void SetUp() override { files_->setSearchPaths({folder_.path()}); }
    // FileUtils is shared by the whole process, so the scratch folder must leave its search paths
    // before the next test.
    void TearDown() override { files_->setSearchPaths({}); }
    void write(const std::string& name, const std::string& text) const { folder_.write(name, text); }

    engine::FileUtils* files_ = engine::FileUtils::getInstance();
    TempFolder folder_{"lists"};
};

TEST_F(ImageListTest, FileNamesComeInFileOrder)
{
    // Deeper than the JSON reader's stack limit of 1000, which it refuses by throwing.
    const std::string nestedTooDeep = "{\"fileName\":" + std::string(1001, '[') + std::string(1001, ']') + "}";
    // Comments in the JSON are accepted and file order is kept, not sorted. A missing key, a value
    // that is no array, a top-level array, broken JSON and an empty file each give an empty list.
    const struct {
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {R"({"fileName": ["a.png", "b.png"]})", {"a.png", "b.png"}},
        {R"({"fileName": ["z.png", "a.png", "m.png"], "other": ["x.png"]})", {"z.png", "a.png", "m.png"}},
        {"// the shop\n{\"fileName\": [\"shop/bg.png\"] /* one */}", {"shop/bg.png"}},
        {R"({"fileName": []})", {}},
        {R"({"other": ["a.png"]})", {}},
        {R"({"fileName": "a.png"})", {}},
        {"[\"a.png\"]", {}},
        {"{\"fileName\": [\"a.png\"", {}},
        {"", {}},
        {nestedTooDeep, {}},
    };
    for (const auto& c : cases) {
        // Reuses one file name, so a list remembered from the previous case would show up as a
        // failure.
        write("list.json", c.text);
        EXPECT_EQ(GameUtil::getFilesNameList("list.json"), c.names) << c.text;
    }
}

TEST_F(ImageListTest, MissingFileGivesAnEmptyList)
{
    EXPECT_TRUE(GameUtil::getFilesNameList("absent.json").empty());
}

}  // namespace
