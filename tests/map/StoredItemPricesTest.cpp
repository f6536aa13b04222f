/*
 * Puts a server reply in the settings as the game would find it and compares the four shop prices
 * read back from it. A case's JSON is encoded by OpenSslOracle under the server data key, stored
 * under "item_price", and then read through StoredItemPrices::getPrice. The fixture moves the
 * writable folder and drops the settings instance around every test, so no stored reply passes
 * from one test to another. Where a reply gives no usable price the expected values are 300, 300,
 * 300 and 400.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenSslOracle.h"
#include "QfKeys.h"
#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "map/StoredItemPrices.h"

namespace {

// A settings store of its own in a fresh writable folder.
class StoredItemPricesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old path must be read before it is replaced, or TearDown would have nothing to
        // restore. The settings instance goes last, so that the next getInstance() starts from the
        // new folder.
        savedWritable_ = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(folder_.path());
        engine::UserDefault::destroyInstance();
    }

    void TearDown() override
    {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
    }

    static void storeReply(const std::string& text)
    {
        engine::UserDefault::getInstance()->setStringForKey("item_price", text);
    }

    // The order is fixed: in the replies below, types 1, 2, 3 and 5 land at positions 0, 1, 2 and
    // 3.
    static std::vector<int> prices()
    {
        return {StoredItemPrices::getPrice(ShopNewItemTypeBoom), StoredItemPrices::getPrice(ShopNewItemTypeColor),
                StoredItemPrices::getPrice(ShopNewItemTypeMock), StoredItemPrices::getPrice(ShopNewItemTypeThreeStar)};
    }

private:
    TempFolder folder_{"prices"};
    std::string savedWritable_;
};

TEST_F(StoredItemPricesTest, PublishedListsGiveTheseBombColourMarkerAndThreeStarPrices)
{
    struct Case {
        const char* reply;
        std::vector<int> expected;
    };
    // Repeated types differ: for type 1 the last usable price wins (200 then 350 gives 350), while
    // for type 5 the first stays (500 then 600 gives 500). A refused price does not undo an
    // earlier one, so 200 then 0 still gives 200.
    const std::vector<Case> cases = {
        {R"({"item": [{"type": 2, "price": 250}]})", {300, 250, 300, 400}},
        {R"({"item": [{"type": 1, "price": 200}, {"type": 1, "price": 350}, {"type": 2}, {"price": 5}]})",
         {350, 300, 300, 400}},
        {R"({"item": [{"type": 5, "price": 500}, {"type": 5, "price": 600}, {"type": 3, "price": 120}]})",
         {300, 300, 120, 500}},
        {R"({"item": [{"type": 1, "price": 0}, {"type": 2, "price": -5}, {"type": 5, "price": 0}]})",
         {300, 300, 300, 400}},
        {R"({"item": [{"type": 1, "price": 200}, {"type": 1, "price": 0}]})", {200, 300, 300, 400}},
        // Past the most gold a player can hold, a price could never be paid.
        {R"({"item": [{"type": 1, "price": 99999999}, {"type": 2, "price": 100000000},)"
         R"( {"type": 5, "price": 2147483647}]})",
         {99999999, 300, 300, 400}},
        {R"({"item": [{"type": 3, "price": 150}, {"type": 3, "price": 100000000}, {"type": 5, "price": 9e9}]})",
         {300, 300, 150, 400}},
        {R"({"item": [{"type": "1", "price": 200}, {"type": 2, "price": "90"}, {"type": null, "price": 9}]})",
         {300, 300, 300, 400}},
        {R"({"item": [{"type": 4, "price": 10}, {"type": 0, "price": 10}], "other": 1})", {300, 300, 300, 400}},
        {R"({"items": [{"type": 1, "price": 10}]})", {300, 300, 300, 400}},
        {R"({"item": {"type": 1, "price": 10}})", {300, 300, 300, 400}},
    };
    for (const Case& c : cases) {
        // The settings are not reopened between cases, so the prices have to follow the text
        // stored last.
        storeReply(OpenSslOracle::encode(c.reply, QfKeys::serverDataKey()));
        EXPECT_EQ(prices(), c.expected) << c.reply;
    }
}

TEST_F(StoredItemPricesTest, APriceNoShopCanHaveIsLoggedWithItsItem)
{
    storeReply(OpenSslOracle::encode(R"({"item": [{"type": 2, "price": -5}, {"type": 3, "price": 0}, {"type": 1}]})",
                                     QfKeys::serverDataKey()));
    // The capture has to be open before prices() runs, because the refusals are logged while the
    // reply is read.
    const engine::LogCapture log;
    EXPECT_EQ(prices(), (std::vector<int>{300, 300, 300, 400}));
    EXPECT_TRUE(log.contains("item_game.php: item 2: \"price\" is -5, not a count of 0 to 99999999; refused"))
        << log.text();
    EXPECT_TRUE(log.contains("item_game.php: item 3: a price of 0 would make it free; refused")) << log.text();
    EXPECT_FALSE(log.contains("item 1")) << "a missing price is no refusal";
}

TEST_F(StoredItemPricesTest, NoUsableStoredReplyMeansTheDefaults)
{
    const std::string whole = OpenSslOracle::encode(R"({"item": [{"type": 1, "price": 10}]})", QfKeys::serverDataKey());
    // Among these are a reply cut in half, one with two extra characters in front, and one that
    // decodes properly but to text that is no JSON.
    const std::vector<std::string> stored = {"", whole.substr(0, whole.size() / 2), "zz" + whole,
                                             OpenSslOracle::encode("not json", QfKeys::serverDataKey())};
    for (const std::string& text : stored) {
        storeReply(text);
        EXPECT_EQ(prices(), (std::vector<int>{300, 300, 300, 400})) << text;
    }
}

}  // namespace
