/*
 * Checks the price lists and the sales of gold packs, hearts and gift packs. Each test starts with
 * one player at 0 gold and 15 hearts; giveGold adds gold through the same change records the game
 * sends. After a sale the tests compare the reply with the account from lastData, and once with
 * the purchases table. Refusals take two forms: status 400, or status 200 with a false
 * "buy_status".
 */
#include "ServerFixture.h"
#include "TestJson.h"

class ShopEndpoints : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        userId = login("device-1");
    }

    void giveGold(int coins)
    {
        post("data.php", asUser(userId, object({{"data", array({changeRecord(0, 1, coins)})}})));
    }

    std::string userId;
};

TEST_F(ShopEndpoints, ItemGame_ListsThePricesTheGameFallsBackOn)
{
    const ServerReply reply = post("item_game.php", asUser(userId));
    ASSERT_EQ(reply.status, 200);
    // The arrays are compared whole, so an extra item, a missing one or another order fails as
    // well.
    EXPECT_EQ((*reply.json)["item"], array({
                                         object({{"price", 300}, {"type", 1}}),
                                         object({{"price", 300}, {"type", 2}}),
                                         object({{"price", 300}, {"type", 3}}),
                                         object({{"price", 400}, {"type", 5}}),
                                     }));
}

TEST_F(ShopEndpoints, ShopCoins_ListsFourBillablePacksWithoutAUser)
{
    const ServerReply reply = post("shop_coins.php", object({{"test", 0}}));
    ASSERT_EQ(reply.status, 200);
    const Json::Value& list = (*reply.json)["list"];
    ASSERT_EQ(list.size(), 4u);
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        // The cast matters: i is unsigned, and jsoncpp does not hold an unsigned number equal to
        // the signed one parsed from the reply.
        EXPECT_EQ(list[i]["id"], static_cast<int>(i) + 1) << "only ids 1 to 4 can be billed";
        EXPECT_GT(list[i]["count"].asInt(), 0);
        EXPECT_TRUE(list[i]["plus"].isInt());
    }
}

TEST_F(ShopEndpoints, CoinsBuy_CreditsThePackAndRefusesAnUnknownOne)
{
    EXPECT_EQ(post("coins_buy.php", asUser(userId, object({{"product_id", 3}}))).status, 200);
    EXPECT_EQ(post("coins_buy.php", asUser(userId, object({{"product_id", 9}}))).status, 400);
    EXPECT_EQ(lastData(userId)["coins"], 3000 + 450);
    // The refused product 9 leaves no row. Action 2 with key 3 is the same pair a purchase report
    // would use for this pack.
    EXPECT_EQ(sqlite("SELECT action, key_id, source FROM purchases"), "2|3|coins_buy.php");
}

TEST_F(ShopEndpoints, HeartBuy_SellsEachSlotForGoldAndRefusesAnUnknownSlot)
{
    giveGold(1000);
    const std::vector<std::pair<int, bool>> sales = {{0, true}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [slot, isSold] : sales) {
        const ServerReply reply = post("heart_buy.php", asUser(userId, object({{"heart_id", slot}})));
        ASSERT_EQ(reply.status, 200);
        // An unknown slot is not an HTTP error; only "buy_status" tells the sale did not happen.
        // The two good sales leave 1000 - 760 = 240 gold.
        EXPECT_EQ((*reply.json)["buy_status"].asBool(), isSold) << "slot " << slot;
    }
    // Slot 0: 1 heart for 100 gold; slot 1: 15 hearts for 660 gold.
    EXPECT_EQ(lastData(userId), stocks(1000 - 100 - 660, 15 + 1 + 15, 0, 0, 0));
}

// The game caps the hearts a sale adds and says how many; the account adds
// that many and no more than the offer, at the full price.
TEST_F(ShopEndpoints, HeartBuy_AddsTheHeartsTheGameFittedBelowItsCap)
{
    giveGold(2000);
    struct Sale {
        // Held as a JSON value so that the last row can send the text "1", which is refused
        // although the number 1 is accepted.
        Json::Value heartCount;
        int status;
        int heartsAdded;
    };
    const std::vector<Sale> sales = {
        {1, 200, 1}, {0, 200, 0}, {15, 200, 15}, {16, 400, 0}, {-1, 400, 0}, {"1", 400, 0},
    };
    int hearts = 15;
    // Enough for the three accepted sales: 2000 - 3 * 660 = 20 gold is left, with 15 + 1 + 0 + 15
    // = 31 hearts.
    int gold = 2000;
    for (const Sale& sale : sales) {
        Json::Value members = object({{"heart_id", 1}, {"heart_count", sale.heartCount}});
        ASSERT_EQ(post("heart_buy.php", asUser(userId, members)).status, sale.status) << sale.heartCount.toStyledString();
        hearts += sale.heartsAdded;
        // A refused count costs nothing, while an accepted count of 0 still costs the full price.
        // Checking after each sale shows which row went wrong.
        gold -= sale.status == 200 ? 660 : 0;
        EXPECT_EQ(lastData(userId), stocks(gold, hearts, 0, 0, 0)) << sale.heartCount.toStyledString();
    }
}

TEST_F(ShopEndpoints, HeartBuy_GoldTheAccountHasNotSeenYetIsSettledByTheQueue)
{
    // The account holds 0 gold here, yet the sale of 100 goes through, since the game may have
    // earned gold it has not reported. The 300 that arrives afterwards brings the balance to 0 -
    // 100 + 300 = 200.
    const ServerReply sale = post("heart_buy.php", asUser(userId, object({{"heart_id", 0}})));
    EXPECT_TRUE((*sale.json)["buy_status"].asBool());
    const ServerReply settled = post("data.php", asUser(userId, object({{"data", array({changeRecord(0, 1, 300)})}})));
    EXPECT_TRUE((*settled.json)["data_status"].asBool());
    EXPECT_EQ((*settled.json)["last_data"]["coins"], 200);
}

TEST_F(ShopEndpoints, GiftBuy_CreditsTheGiftPackAndRefusesAnUnknownOne)
{
    EXPECT_EQ(post("gift_buy.php", asUser(userId, object({{"gift_id", 0}}))).status, 200);
    EXPECT_EQ(post("gift_buy.php", asUser(userId, object({{"gift_id", 5}}))).status, 400);
    // The pack adds 666 gold, 10 hearts on top of the first 15, 5 bombs and 5 path signs; the
    // refused gift 5 adds nothing.
    EXPECT_EQ(lastData(userId), stocks(666, 25, 5, 0, 5));
}
