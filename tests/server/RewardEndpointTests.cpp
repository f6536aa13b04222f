/*
 * Exercises the rewards a player gets without paying: daily videos, the new user task and the
 * novice gift. Each test starts with one player freshly logged in, with no gold and 15 hearts,
 * claims rewards by posting to the endpoints, and then compares both the replies and the account
 * from lastData. Moving today_ forward is what gives a player new videos.
 */
#include "ServerFixture.h"
#include "TestJson.h"

class RewardEndpoints : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        userId = login("device-1");
    }

    // EXPECT is used because ASSERT cannot return from a function that yields a value. Without a
    // decodable reply the caller gets a null value, and its own comparisons fail instead of
    // crashing.
    Json::Value watchVideo(int adType)
    {
        const ServerReply reply = post("ad_bonus.php", asUser(userId, object({{"ad_type", adType}})));
        EXPECT_EQ(reply.status, 200);
        return reply.json ? *reply.json : Json::Value();
    }

    Json::Value videoCounts()
    {
        const ServerReply reply = post("ad_count.php", asUser(userId));
        EXPECT_EQ(reply.status, 200);
        return reply.json ? *reply.json : Json::Value();
    }

    std::string userId;
};

TEST_F(RewardEndpoints, AdCount_EachDayStartsWithFiveVideosOfEachKind)
{
    EXPECT_EQ(videoCounts(), object({{"map_left", 5}, {"map", 5}, {"shop", 5}}));
}

TEST_F(RewardEndpoints, AdBonus_TheMapsGoldButtonPaysGoldUntilTheDaysVideosAreUsed)
{
    for (int video = 0; video < 5; ++video) {
        const Json::Value reply = watchVideo(2);
        EXPECT_EQ(reply["bonus_status"], 1);
        EXPECT_EQ(reply["item_id"], 0);
        EXPECT_EQ(reply["item_count"], 100);
    }
    // A sixth video is still answered with status 200, which watchVideo checks, but pays nothing,
    // so the gold stays at 5 * 100 = 500.
    EXPECT_EQ(watchVideo(2)["bonus_status"], 0);
    EXPECT_EQ(videoCounts()["map_left"], 0);
    EXPECT_EQ(lastData(userId)["coins"], 500);
    ++today_;
    EXPECT_EQ(videoCounts()["map_left"], 5);
}

TEST_F(RewardEndpoints, AdBonus_MapAndLevelVideosPayTheThreeItemsInTurn)
{
    // Items 1, 2 and 3 are the bomb, the colour ball and the path sign. The fourth video starts
    // the turn again, which is why the account ends with two bombs and one of each other item.
    const std::vector<int> expectedItems = {1, 2, 3, 1};
    for (std::size_t video = 0; video < expectedItems.size(); ++video) {
        const Json::Value reply = watchVideo(0);
        EXPECT_EQ(reply["bonus_status"], 1);
        EXPECT_EQ(reply["item_id"], expectedItems[video]);
        EXPECT_EQ(reply["item_count"], 1);
        // The cast keeps the result a signed int. jsoncpp treats signed and unsigned numbers as
        // different types, so an unsigned 4 would not equal the 4 parsed from the reply.
        EXPECT_EQ(reply["map"], 4 - static_cast<int>(video)) << "videos left after this one";
        EXPECT_EQ(reply["shop"], 5);
    }
    EXPECT_EQ(lastData(userId), stocks(0, 15, 2, 1, 1));
}

TEST_F(RewardEndpoints, AdBonus_ShopVideosPayHeartsAndUnknownTypesPayNothing)
{
    const Json::Value shop = watchVideo(1);
    EXPECT_EQ(shop["item_id"], 4);
    EXPECT_EQ(shop["item_count"], 5);
    EXPECT_EQ(shop["shop"], 4);
    EXPECT_EQ(watchVideo(7)["bonus_status"], 0);
    EXPECT_EQ(watchVideo(-1)["bonus_status"], 0);
    // Only the shop video paid: 15 + 5 = 20 hearts.
    EXPECT_EQ(lastData(userId)["heart"], 20);
}

TEST_F(RewardEndpoints, NewUserTask_OffersItsRewardListAndPaysItOnce)
{
    const ServerReply offer = post("newusertask.php", asUser(userId));
    ASSERT_EQ(offer.status, 200);
    // Here "status" tells whether the reward was already taken. In the reply of
    // newusertask_complete.php it tells whether this call paid it, so there it goes from true to
    // false.
    EXPECT_FALSE((*offer.json)["status"].asBool()) << "not taken yet";
    EXPECT_EQ((*offer.json)["bonus"].size(), 5u);
    EXPECT_EQ((*offer.json)["bonus"][0], object({{"item_count", 500}, {"item_type", 0}}));

    EXPECT_TRUE((*post("newusertask_complete.php", asUser(userId)).json)["status"].asBool());
    EXPECT_FALSE((*post("newusertask_complete.php", asUser(userId)).json)["status"].asBool());
    EXPECT_TRUE((*post("newusertask.php", asUser(userId)).json)["status"].asBool()) << "taken now";
    EXPECT_EQ(lastData(userId), stocks(500, 20, 3, 3, 3));
}

TEST_F(RewardEndpoints, NoviceGift_IsTakenOnceAndASecondTakeIsRefused)
{
    EXPECT_FALSE((*post("newusergift_isget.php", asUser(userId)).json)["is_get"].asBool());
    const auto taken = post("newusergift_get.php", asUser(userId));
    EXPECT_EQ(taken.status, 200);
    ASSERT_TRUE(taken.json);
    EXPECT_TRUE((*taken.json)["status"].asBool()) << "the game grants the gift only on a reply that says so";
    EXPECT_TRUE((*post("newusergift_isget.php", asUser(userId)).json)["is_get"].asBool());
    // A second take is refused by the HTTP status, unlike a used-up video or task, which is
    // answered with 200 or a false flag in the reply. The balance below holds one gift: 108 gold,
    // 15 + 5 hearts and 2 bombs.
    EXPECT_EQ(post("newusergift_get.php", asUser(userId)).status, 409);
    EXPECT_EQ(lastData(userId), stocks(108, 20, 2, 0, 0));
}

TEST_F(RewardEndpoints, NoviceGift_EachPlayerHasTheirOwn)
{
    EXPECT_EQ(post("newusergift_get.php", asUser(userId)).status, 200);
    const std::string other = login("device-2");
    EXPECT_FALSE((*post("newusergift_isget.php", asUser(other)).json)["is_get"].asBool());
    EXPECT_EQ(post("newusergift_get.php", asUser(other)).status, 200);
}
