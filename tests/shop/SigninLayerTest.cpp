#include "ShopWorld.h"

#include <string>
#include <vector>

#include "QueueStoreBlock.h"
#include "SqliteTool.h"
#include "foundation/CounterUtility.h"
#include "foundation/HttpGameData.h"
#include "foundation/StockCount.h"
#include "map/HttpLoading.h"
#include "shop/PopupParts.h"
#include "shop/SigninLayer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/UserDefault.h"

namespace {

class SigninPopup : public ShopWorld {
protected:
    engine::RefPtr<SigninLayer> open()
    {
        engine::RefPtr<SigninLayer> popup = show(SigninLayer::create());
        popup->setSigninCB([this] { ++signins; });
        popup->setColseSigninCB([this] { ++closes; });
        return popup;
    }

    // "check_bonus" as the start-up exchange keeps it: the reply's body.
    static void storeCheckBonus(const std::vector<char>& body)
    {
        engine::UserDefault::getInstance()->setStringForKey("check_bonus", std::string(body.begin(), body.end()));
    }

    static void storeDays(int today, std::initializer_list<int> signedDays)
    {
        CounterUtility* save = CounterUtility::getInstance();
        save->setSigninDay(today);
        for (int day = 0; day < SigninLayer::kDays; ++day) {
            save->setNotSignin(day);
        }
        for (const int day : signedDays) {
            save->setHasSignin(day);
        }
    }

    static std::vector<int> states(const SigninLayer* popup)
    {
        std::vector<int> all;
        for (int day = 0; day < SigninLayer::kDays; ++day) {
            all.push_back(popup->getDayState(day));
        }
        return all;
    }

    static int storedGold() { return CounterUtility::getInstance()->getValueOf("CurrentGold"); }

    static void setGold(int gold)
    {
        CounterUtility::getInstance()->setCurrentGold(gold);
        CounterUtility::getInstance()->setvalue(gold, "CurrentGold");
    }

    // The server's days as the map's sign-in button stores them.
    void storeServerDays() { HttpGameData::parseCheckListData(&serverDays()); }

    std::vector<char>& serverDays()
    {
        daysReply = serverReply(Json::Value(Json::objectValue), "check_list.php");
        return daysReply;
    }

    std::vector<char> daysReply;
    int signins = 0;
    int closes = 0;
};

// Day rewards: gold 100 and 101 (the small and the big pile), a bomb, a
// colour ball, a path marker, a type the game does not know, gold 500.
Json::Value dayRewards()
{
    Json::Value reply(Json::objectValue);
    reply["recheck"] = 100;
    const int rewards[7][2] = {{0, 100}, {0, 101}, {1, 2}, {2, 1}, {3, 1}, {7, 5}, {0, 500}};
    for (const auto& reward : rewards) {
        Json::Value day(Json::objectValue);
        day["type"] = reward[0];
        day["count"] = reward[1];
        reply["checkBonus"].append(day);
    }
    return reply;
}

}  // namespace

TEST_F(SigninPopup, TodayOpenOffersOnlyTheSignButtonWhateverWasMissed)
{
    storeCheckBonus(serverBody(dayRewards()));
    storeDays(3, {0});
    engine::RefPtr<SigninLayer> popup = open();
    EXPECT_EQ(states(popup.get()), (std::vector<int>{0, 2, 2, 1, 3, 3, 3}));
    EXPECT_TRUE(popup->getSignButton()->isVisible());
    EXPECT_FALSE(popup->getResignButton()->isVisible());
    EXPECT_EQ(countPicture(popup.get(), "received.png"), 1);
    EXPECT_EQ(countPicture(popup.get(), "can_Sign_up.png"), 2);
}

TEST_F(SigninPopup, RewardIconsAndCountsFollowTheDayAndItsState)
{
    storeCheckBonus(serverBody(dayRewards()));
    storeDays(6, {0, 2, 3, 4, 5});
    engine::RefPtr<SigninLayer> popup = open();
    // 100 gold is the small pile, 101 and 500 the big one; type 7 shows none.
    EXPECT_EQ(countPicture(popup.get(), "coins.png"), 1);
    EXPECT_EQ(countPicture(popup.get(), "bigcoins.png"), 2);
    EXPECT_EQ(countPicture(popup.get(), "zhadan.png"), 1);
    EXPECT_EQ(countPicture(popup.get(), "caiseqiu.png"), 1);
    EXPECT_EQ(countPicture(popup.get(), "fangxiangbiao.png"), 1);
    // Day 1 is missed: no count. Day 6 is today's open day.
    EXPECT_EQ(labelTexts(popup.get(), "checkinsnumber.fnt"),
              (std::vector<std::string>{"+100", "+2", "+1", "+1", "+5"}));
    EXPECT_EQ(labelTexts(popup.get(), "cansign.fnt"), std::vector<std::string>{"+500"});
    EXPECT_EQ(labelTexts(popup.get(), "checkdate.fnt"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(SigninPopup, SigningTodayThenReSigningTheFirstMissedDayAgainstTheServer)
{
    serverReply(Json::Value(Json::objectValue), "check.php");
    serverDay = kServerFirstDay + 3;
    storeServerDays();
    storeCheckBonus(serverReply(Json::Value(Json::objectValue), "check_bonus.php"));
    engine::RefPtr<SigninLayer> popup = open();
    ASSERT_EQ(states(popup.get()), (std::vector<int>{0, 2, 2, 1, 3, 3, 3}));
    ASSERT_EQ(popup->getRecheckCost(), 100);

    tap(popup->getSignButton());
    ASSERT_TRUE(settle(popup.get()));
    EXPECT_EQ(states(popup.get()), (std::vector<int>{0, 2, 2, 0, 3, 3, 3}));
    // Day 3 of the server's cycle pays a colour ball.
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentColor"), 1);
    EXPECT_FALSE(popup->getSignButton()->isVisible());
    EXPECT_TRUE(popup->getResignButton()->isVisible());
    EXPECT_FALSE(CounterUtility::getInstance()->showSignin);
    EXPECT_EQ(signins, 1);

    setGold(100);
    tap(popup->getResignButton());
    ASSERT_TRUE(settle(popup.get()));
    EXPECT_EQ(states(popup.get()), (std::vector<int>{0, 0, 2, 0, 3, 3, 3}));
    // Day 1 pays a bomb; the price is taken once.
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentBoom"), 1);
    EXPECT_EQ(storedGold(), 0);
    EXPECT_EQ(map->calls, std::vector<std::string>{"gold"});
    EXPECT_TRUE(popup->getResignButton()->isVisible());
    EXPECT_EQ(signins, 2);

    // The server marked the same two days.
    HttpGameData::parseCheckListData(&serverDays());
    for (const int day : {0, 1, 3}) {
        EXPECT_TRUE(CounterUtility::getInstance()->getHasSignin(day)) << day;
    }
    EXPECT_FALSE(CounterUtility::getInstance()->getHasSignin(2));
}

// The popup shows day 3; the day turns before the player signs. The server
// signs its today, day 4: the save gets day 4's reward and marks, and the
// re-sign then takes the server's first missed day, each reward once.
TEST_F(SigninPopup, ADayThatTurnsWhileThePopupIsOpenSignsAndRewardsTheServersDay)
{
    serverReply(Json::Value(Json::objectValue), "check.php");
    serverDay = kServerFirstDay + 3;
    storeServerDays();
    storeCheckBonus(serverReply(Json::Value(Json::objectValue), "check_bonus.php"));
    setGold(1000);
    engine::RefPtr<SigninLayer> popup = open();
    ASSERT_EQ(states(popup.get()), (std::vector<int>{0, 2, 2, 1, 3, 3, 3}));

    serverDay = kServerFirstDay + 4;
    tap(popup->getSignButton());
    ASSERT_TRUE(settle(popup.get()));
    // Day 4 pays 300 gold; day 3's colour ball is not given.
    EXPECT_EQ(states(popup.get()), (std::vector<int>{0, 2, 2, 2, 0, 3, 3}));
    EXPECT_EQ(storedGold(), 1300);
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentColor"), 0);
    EXPECT_EQ(CounterUtility::getInstance()->getSigninDay(), 4);
    EXPECT_FALSE(popup->getSignButton()->isVisible());
    EXPECT_TRUE(popup->getResignButton()->isVisible());

    for (int resign = 0; resign < 3; ++resign) {
        tap(popup->getResignButton());
        ASSERT_TRUE(settle(popup.get()));
    }
    EXPECT_EQ(states(popup.get()), (std::vector<int>{0, 0, 0, 0, 0, 3, 3}));
    EXPECT_FALSE(popup->getResignButton()->isVisible());
    // Days 1 to 3: a bomb, 200 gold, a colour ball, for 100 gold each.
    EXPECT_EQ(storedGold(), 1300 + 200 - 3 * 100);
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentBoom"), 1);
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentColor"), 1);
    EXPECT_EQ(signins, 4);
    const std::vector<std::string> serverMarks = serverRows("SELECT signin_mask FROM players");
    EXPECT_EQ(serverMarks, std::vector<std::string>{"31"}) << "the server signed days 0 to 4";
}

TEST_F(SigninPopup, AReSignCostingMoreThanTheGoldShowsTheNoticeAndSendsNothing)
{
    storeCheckBonus(serverBody(dayRewards()));
    storeDays(3, {3});
    setGold(99);
    engine::RefPtr<SigninLayer> popup = open();
    ASSERT_TRUE(popup->getResignButton()->isVisible());
    tap(popup->getResignButton());
    EXPECT_TRUE(showsText(popup.get(), "not enough coins"));
    EXPECT_EQ(popup->getActionByTag(HttpLoading::kShowActionTag), nullptr);
    EXPECT_FALSE(popup->getResignButton()->isEnabled());
    runFor(100);
    EXPECT_EQ(states(popup.get()), (std::vector<int>{2, 2, 2, 0, 3, 3, 3}));
    EXPECT_EQ(storedGold(), 99);

    // Its close button gives the re-sign button back.
    ShopWorld::tap(popup->getChildren().back()->getChildren().front());
    EXPECT_FALSE(showsText(popup.get(), "not enough coins"));
    EXPECT_TRUE(popup->getResignButton()->isEnabled());
}

TEST_F(SigninPopup, ADayOutsideTheCycleMarksNoTileAndOffersNothing)
{
    storeCheckBonus(serverBody(dayRewards()));
    // A reply whose day number is 0 or 9 does not reach the save ...
    storeDays(2, {0});
    for (const int checkNumber : {0, 9}) {
        Json::Value days(Json::objectValue);
        days["check_num"] = checkNumber;
        for (int day = 0; day < SigninLayer::kDays; ++day) {
            days["check_list"].append(true);
        }
        std::vector<char> body = serverBody(days);
        HttpGameData::parseCheckListData(&body);
        engine::RefPtr<SigninLayer> popup = open();
        EXPECT_EQ(states(popup.get()), (std::vector<int>{0, 2, 1, 3, 3, 3, 3})) << checkNumber;
        popup->removeFromParentAndCleanup(true);
    }
    // ... and a stored day outside 0 to 6 names no day as today.
    for (const int storedDay : {-1, 7, 8}) {
        storeDays(storedDay, {0, 1});
        engine::RefPtr<SigninLayer> popup = open();
        EXPECT_EQ(states(popup.get()), (std::vector<int>{3, 3, 3, 3, 3, 3, 3})) << storedDay;
        EXPECT_FALSE(popup->getSignButton()->isVisible());
        EXPECT_FALSE(popup->getResignButton()->isVisible());
        popup->signin();
        popup->giveSignin(popup->getToday());
        EXPECT_EQ(popup->getActionByTag(HttpLoading::kShowActionTag), nullptr);
        EXPECT_EQ(countPicture(popup.get(), "received.png"), 0);
        EXPECT_EQ(storedGold(), 0);
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(SigninPopup, TheMenuStaysOffFromTheLoginUntilTheSignInsOwnReply)
{
    storeCheckBonus(serverBody(dayRewards()));
    storeDays(0, {});
    CounterUtility::getInstance()->setUserId("");
    server->get().setFault("check.php", *gameserver::Fault::parse("delay:300"));
    engine::RefPtr<SigninLayer> popup = open();
    tap(popup->getSignButton());
    ASSERT_TRUE(runUntil([] { return !CounterUtility::getInstance()->getUserId().empty(); }));
    runFrames(2);
    EXPECT_FALSE(popup->getSigninMenu()->isEnabled());
    tap(popup->getSignButton());
    ASSERT_TRUE(settle(popup.get()));

    EXPECT_EQ(signins, 1);
    EXPECT_FALSE(showsText(popup.get(), "签到失败!")) << "a second check.php went out";
    EXPECT_TRUE(popup->getSigninMenu()->isEnabled());
    EXPECT_EQ(storedGold(), 100);
}

TEST_F(SigninPopup, RewardsNoPlayerCanHaveGrantNothingAndSumsSaturate)
{
    Json::Value rewards(Json::objectValue);
    rewards["recheck"] = -100;
    const int days[3][2] = {{0, -50}, {1, 2147483647}, {0, 500}};
    for (const auto& reward : days) {
        Json::Value day(Json::objectValue);
        day["type"] = reward[0];
        day["count"] = reward[1];
        rewards["checkBonus"].append(day);
    }
    storeCheckBonus(serverBody(rewards));
    storeDays(0, {});
    setGold(StockCount::kMax - 10);
    engine::RefPtr<SigninLayer> popup = open();
    // A negative re-sign price would pay the player for re-signing.
    EXPECT_EQ(popup->getRecheckCost(), 0);

    popup->giveSignin(0);
    popup->giveSignin(1);
    EXPECT_EQ(storedGold(), StockCount::kMax - 10);
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentBoom"), 0);
    popup->giveSignin(2);
    EXPECT_EQ(storedGold(), StockCount::kMax);
    EXPECT_TRUE(log_->contains("check_bonus: \"count\" is -50, not a count of 0 to 99999999; refused"))
        << log_->text();
}

// The sign-in is journaled before it goes out and an answer takes it out.
// An answer lost after the server signed the day leaves it, and the next
// start's replay grants the day once; a sign-in the server never had
// grants nothing, and its day stays open on the server.
TEST_F(SigninPopup, ASigninWhoseAnswerIsLostIsGrantedOnceWhenTheNextStartReplaysIt)
{
    const struct {
        const char* fault;
        int day;
        int goldAtOnce;
        const char* queued;
        int goldAfterReplay;
    } cases[] = {
        {nullptr, 0, 100, "null\n", 100},
        {"lose-answer", 2, 0, "[{\"action\":4,\"key_id\":2,\"star\":0}]\n", 200},
        {"no-answer", 4, 0, "[{\"action\":4,\"key_id\":4,\"star\":0}]\n", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.day);
        serverDay = kServerFirstDay + row.day;
        storeServerDays();
        storeCheckBonus(serverReply(Json::Value(Json::objectValue), "check_bonus.php"));
        setGold(0);
        if (row.fault != nullptr) {
            server->get().setFault("check.php", *gameserver::Fault::parse(row.fault));
        }
        engine::RefPtr<SigninLayer> popup = open();
        tap(popup->getSignButton());
        ASSERT_TRUE(settle(popup.get()));
        server->get().clearFaults();
        EXPECT_EQ(storedGold(), row.goldAtOnce);
        EXPECT_EQ(queuedNotify(), row.queued);
        popup->removeFromParentAndCleanup(true);

        restartServices();
        HttpGameData* queue = HttpGameData::getInstance();
        queue->setGrantReplay(&PopupParts::grantItem);
        queue->loadHttpData();
        Json::Value replay(Json::objectValue);
        replay["data"] = queue->getHttpNotifyConfirm();
        if (!replay["data"].isNull()) {
            const std::vector<char> answer = serverReply(replay, "notify.php");
            EXPECT_TRUE(queue->resetHttpNotifyConfirm(&answer));
        }
        EXPECT_EQ(storedGold(), row.goldAfterReplay);
        EXPECT_EQ(queuedNotify(), "null\n");
        storeServerDays();
        EXPECT_EQ(CounterUtility::getInstance()->getHasSignin(row.day), row.goldAfterReplay != 0);
    }
}

// The day is signed and rewarded, but its report's removal from the queue
// cannot be stored: the next start replays the report, and the server names
// the reward under its id once more. The save took it already, so the replay
// grants nothing, and the report leaves the queue and the save's marks.
TEST_F(SigninPopup, ASigninGrantedWhoseReportStayedQueuedIsNotGrantedAgainByTheReplay)
{
    storeServerDays();
    storeCheckBonus(serverReply(Json::Value(Json::objectValue), "check_bonus.php"));
    setGold(0);
    engine::RefPtr<SigninLayer> popup = open();
    tap(popup->getSignButton());
    {
        const QueueStoreBlock block(folder_->path());
        ASSERT_TRUE(settle(popup.get()));
    }
    EXPECT_EQ(storedGold(), 100);
    ASSERT_EQ(queuedNotify(), "[{\"action\":4,\"key_id\":0,\"star\":0}]\n") << "its removal was not stored";
    popup->removeFromParentAndCleanup(true);

    restartServices();
    ASSERT_TRUE(replayAtTheNextStart(&PopupParts::grantItem));
    EXPECT_EQ(storedGold(), 100) << "rewarded once";
    EXPECT_EQ(queuedNotify(), "null\n");
    EXPECT_EQ(SqliteTool::query(folder_->file("usr"), "SELECT count(*) FROM tb_grant").lines,
              std::vector<std::string>{"0"});
}
