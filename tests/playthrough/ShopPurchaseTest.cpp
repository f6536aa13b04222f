#include "PlayThrough.h"

// The shop as a new player reaches it: signed in for 100 gold, into level 1
// for three hearts and back to the map, one heart bought for 100 gold, then
// the gold shop's 6-yuan pack (600 gold and 60 more) billed by the desktop's
// stand-in for the Java side, which succeeds or is cancelled.
class ShopPurchase : public PlayThrough {
protected:
    static constexpr double kToTheBilledPack = 42.0;
    static constexpr double kAgainToTheBilledPack = 11.5;
    static constexpr double kClosedWhileBillingSeconds = 17.0;
    static constexpr const char* kPackGold = "660";
    static constexpr int kShopMenuTag = 1;

    Json::Value playToTheBilledPack(const std::string& outcome)
    {
        return play("player", "shop-gold-pack.txt", kToTheBilledPack, {"--billing", outcome});
    }

    // The shop's popup, found by its panel.
    static Json::Value shopOf(const Json::Value& dump) { return holderOf(dump, "shop_back.png"); }

    static bool showsNotice(const Json::Value& shop) { return hasLabel(shop, "", "Success！"); }

    std::vector<Row> purchases() const
    {
        return serverRows("SELECT action, key_id, star, source, granted FROM purchases ORDER BY id");
    }
    // Gold (0) and hearts (4) on the server's account of the player.
    std::vector<Row> goldAndHearts() const
    {
        return serverRows("SELECT item_type, amount FROM stocks WHERE item_type IN (0, 4) ORDER BY item_type");
    }
};

TEST_F(ShopPurchase, ABilledPackGrantsItsGoldAndTheServerRecordsTheSale)
{
    const Json::Value dump = playToTheBilledPack("success");

    const Json::Value shop = shopOf(dump);
    ASSERT_FALSE(shop.isNull()) << "the shop is not open at the end";
    EXPECT_EQ(labelTexts(shop, "abovebuy.fnt"), (std::vector<std::string>{"100", "600", "3000", "6800"}));
    EXPECT_EQ(labelTexts(shop, "purchase.fnt"), (std::vector<std::string>{"1.00", "6.00", "30.00", "68.00"}));
    EXPECT_EQ(labelTexts(shop, "salejiage.fnt"), (std::vector<std::string>{"60", "450", "1360"}));
    EXPECT_TRUE(showsNotice(shop));
    EXPECT_FALSE(findTag(shop, kShopMenuTag)["enabled"].asBool()) << "the buttons come back with the notice's close";
    // 100 signed in, 100 paid for a heart, 660 billed.
    EXPECT_TRUE(mapCountersShow(dump, kPackGold));
    EXPECT_TRUE(mapCountersShow(dump, "+13"));
    EXPECT_EQ(savedValue("player", "CurrentGold"), kPackGold);
    EXPECT_EQ(savedValue("player", "CurrentHeart"), "13");

    EXPECT_EQ(purchases(), (std::vector<Row>{{"2", "2", "0", "coins_buy.php", "1"}}));
    // The server sold the heart and took the pack's report; the three hearts
    // spent on level 1 reach it with the next start.
    EXPECT_EQ(goldAndHearts(), (std::vector<Row>{{"0", kPackGold}, {"4", "16"}}));

    play("player", "", 5.0);
    EXPECT_EQ(goldAndHearts(), (std::vector<Row>{{"0", kPackGold}, {"4", "13"}}));
    EXPECT_EQ(savedValue("player", "CurrentGold"), kPackGold);
    EXPECT_EQ(purchases().size(), 1u);
}

TEST_F(ShopPurchase, ACancelledBillingGrantsNothingAndTheShopStillSells)
{
    const Json::Value dump = playToTheBilledPack("cancel");

    const Json::Value shop = shopOf(dump);
    ASSERT_FALSE(shop.isNull()) << "the shop is not open at the end";
    EXPECT_EQ(labelTexts(shop, "abovebuy.fnt").size(), 4u) << "not the gold shop";
    EXPECT_FALSE(showsNotice(shop));
    EXPECT_TRUE(findTag(shop, kShopMenuTag)["enabled"].asBool()) << "the shop's buttons are not given back";
    EXPECT_EQ(savedValue("player", "CurrentGold"), "0");
    EXPECT_TRUE(purchases().empty());
    EXPECT_EQ(goldAndHearts(), (std::vector<Row>{{"0", "0"}, {"4", "16"}}));

    // A later launch buys the same pack: it is granted once, the cancelled one never.
    const Json::Value again = play("player", "shop-again.txt", kAgainToTheBilledPack, {"--billing", "success"});
    EXPECT_TRUE(showsNotice(shopOf(again)));
    EXPECT_EQ(savedValue("player", "CurrentGold"), kPackGold);
    EXPECT_EQ(purchases(), (std::vector<Row>{{"2", "2", "0", "coins_buy.php", "1"}}));
    EXPECT_EQ(goldAndHearts(), (std::vector<Row>{{"0", kPackGold}, {"4", "13"}}));
}

TEST_F(ShopPurchase, APackBilledAsTheShopClosesIsGrantedAtOnce)
{
    playToTheBilledPack("cancel");
    const Json::Value dump = play("player", "shop-closed-while-billing.txt", kClosedWhileBillingSeconds);

    // 600 and 60 for the pack billed as the shop closed, granted when its
    // result came; the one-heart slot tapped after it then sells a heart for 100.
    const std::string gold = "560";
    EXPECT_TRUE(mapCountersShow(dump, gold));
    EXPECT_EQ(savedValue("player", "CurrentGold"), gold);
    EXPECT_EQ(purchases(), (std::vector<Row>{{"2", "2", "0", "coins_buy.php", "1"}}));
    EXPECT_EQ(goldAndHearts(), (std::vector<Row>{{"0", gold}, {"4", "14"}}));
}
