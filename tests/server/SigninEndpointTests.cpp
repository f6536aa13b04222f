/*
 * Checks the seven-day sign-in cycle: its rewards, signing today, paying to sign a missed day, and
 * the start of a new cycle. SetUp logs in and notes that day as day 0; moveToDay then sets the
 * fixture's calendar relative to it, and the server counts from the same login. The tests number
 * days from 0, while "check_num" and "signed_day" in the replies count from 1. Rewards and re-sign
 * costs are checked through lastData.
 */
#include "ServerFixture.h"
#include "TestJson.h"

class SigninEndpoints : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        userId = login("device-1");
        firstDay = today_.load();
    }

    // Counted from the login day, not from the current one, so calls do not add up. Values above 6
    // reach later cycles and negative ones lie before the login.
    void moveToDay(int dayOfFirstCycle) { today_ = firstDay + dayOfFirstCycle; }

    // False is a normal answer, such as for a day already signed; a status other than 200 fails
    // the test here.
    bool sign(const char* endpoint)
    {
        const ServerReply reply = post(endpoint, asUser(userId));
        EXPECT_EQ(reply.status, 200);
        return reply.json && (*reply.json)["check_status"].asBool();
    }

    Json::Value days()
    {
        const ServerReply reply = post("check_list.php", asUser(userId));
        EXPECT_EQ(reply.status, 200);
        return reply.json ? *reply.json : Json::Value();
    }

    // Builds the list as the reply holds it, so one comparison covers the seven marks, their order
    // and the length.
    static Json::Value signedDays(std::initializer_list<bool> marks)
    {
        Json::Value list(Json::arrayValue);
        for (const bool mark : marks) {
            list.append(mark);
        }
        return list;
    }

    std::string userId;
    std::int64_t firstDay = 0;
};

TEST_F(SigninEndpoints, CheckBonus_GivesSevenDayRewardsAndTheResignPriceWithOrWithoutAUser)
{
    // The first request names no player and the second does; both must get the same table.
    for (const Json::Value& request : {object({{"test", 0}}), asUser(userId)}) {
        const ServerReply reply = post("check_bonus.php", request);
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ((*reply.json)["recheck"], 100);
        const Json::Value& bonuses = (*reply.json)["checkBonus"];
        ASSERT_EQ(bonuses.size(), 7u);
        EXPECT_EQ(bonuses[0], object({{"count", 100}, {"type", 0}}));
        EXPECT_EQ(bonuses[1], object({{"count", 1}, {"type", 1}}));
    }
}

TEST_F(SigninEndpoints, CheckList_CountsTheDaysOfTheCycleFromTheFirstLogin)
{
    EXPECT_EQ(days()["check_num"], 1);
    EXPECT_EQ(days()["check_list"], signedDays({false, false, false, false, false, false, false}));
    moveToDay(3);
    // Day 3 is the fourth day of the cycle, so the number is 3 + 1.
    EXPECT_EQ(days()["check_num"], 4);
}

TEST_F(SigninEndpoints, Check_SignsTodayOnceAndPaysTheDaysReward)
{
    EXPECT_TRUE(sign("check.php"));
    EXPECT_FALSE(sign("check.php"));
    EXPECT_EQ(days()["check_list"], signedDays({true, false, false, false, false, false, false}));
    moveToDay(1);
    EXPECT_TRUE(sign("check.php"));
    // Day 0 pays 100 gold and day 1 a bomb. The second try on day 0 was refused, so its 100 gold
    // is there only once.
    EXPECT_EQ(lastData(userId), stocks(100, 15, 1, 0, 0));
}

TEST_F(SigninEndpoints, Recheck_SignsTheFirstMissedDayForTheResignPrice)
{
    EXPECT_TRUE(sign("check.php"));
    // Skipping from day 0 to day 3 leaves days 1 and 2 as the missed ones.
    moveToDay(3);
    EXPECT_TRUE(sign("check.php"));
    EXPECT_TRUE(sign("recheck.php"));
    EXPECT_EQ(days()["check_list"], signedDays({true, true, false, true, false, false, false}))
        << "the first missed day, day 1, went first";
    EXPECT_TRUE(sign("recheck.php"));
    // Days 4 to 6 are unsigned too, but they have not come yet and so cannot be re-signed.
    EXPECT_FALSE(sign("recheck.php")) << "no missed day is left";
    EXPECT_EQ(days()["check_list"], signedDays({true, true, true, true, false, false, false}));
    // Days 0 and 2 pay 100 and 200 gold, day 1 a bomb, day 3 a colour ball; two re-signs cost 100 each.
    EXPECT_EQ(lastData(userId), stocks(100 + 200 - 2 * 100, 15, 1, 1, 0));
}

// The reply says which day was signed and how the cycle stands after it, so
// a game whose day turned while it showed the days follows the server.
TEST_F(SigninEndpoints, SigningRepliesWithTheDaySignedAndTheCycleAfterIt)
{
    moveToDay(2);
    const ServerReply today = post("check.php", asUser(userId));
    ASSERT_EQ(today.status, 200);
    // Day 2 counted from 0 is day 3 in the reply.
    EXPECT_EQ((*today.json)["signed_day"], 3);
    EXPECT_EQ((*today.json)["check_num"], 3);
    EXPECT_EQ((*today.json)["check_list"], signedDays({false, false, true, false, false, false, false}));

    const ServerReply missed = post("recheck.php", asUser(userId));
    ASSERT_EQ(missed.status, 200);
    // Days 0 and 1 were both missed. The earlier one is signed first, and the mark of today stays.
    EXPECT_EQ((*missed.json)["signed_day"], 1);
    EXPECT_EQ((*missed.json)["check_list"], signedDays({true, false, true, false, false, false, false}));

    moveToDay(7);
    const ServerReply nextCycle = post("check.php", asUser(userId));
    // Day 7 opens the next cycle as its day 1. The marks of the old cycle are gone, and the day
    // still missed there is not carried over.
    EXPECT_EQ((*nextCycle.json)["signed_day"], 1);
    EXPECT_EQ((*nextCycle.json)["check_list"], signedDays({true, false, false, false, false, false, false}));
}

TEST_F(SigninEndpoints, Recheck_OnTheFirstDayHasNoMissedDay)
{
    // Today is unsigned but not missed, so nothing is signed and the re-sign price is not charged.
    EXPECT_FALSE(sign("recheck.php"));
    EXPECT_EQ(lastData(userId)["coins"], 0);
}

TEST_F(SigninEndpoints, CheckList_ANewCycleStartsUnsignedEverySevenDays)
{
    EXPECT_TRUE(sign("check.php"));
    moveToDay(6);
    EXPECT_EQ(days()["check_num"], 7);
    moveToDay(7);
    EXPECT_EQ(days()["check_num"], 1);
    EXPECT_EQ(days()["check_list"], signedDays({false, false, false, false, false, false, false}));
    // 23 = 3 * 7 + 2, so this is the third day of the fourth cycle.
    moveToDay(23);
    EXPECT_EQ(days()["check_num"], 3);
}

TEST_F(SigninEndpoints, CheckList_AClockSetBackStillLandsInACycle)
{
    moveToDay(-2);
    // Two days before the login counts as day 5 of the cycle before, since -2 + 7 = 5, and so
    // gives 6. The plain C++ remainder of -2 by 7 is -2 and would give -1.
    EXPECT_EQ(days()["check_num"], 6);
}
