/*
 * Sends batches of stock changes, purchase reports and level results to the server's PHP-named
 * endpoints and checks what the account holds afterwards. Every test starts from a player freshly
 * logged in by the fixture, so expected stocks count from that player's starting amounts. Results
 * are read either from the reply's last_data, from a separate lastData call, or straight from the
 * database where the reply does not show what was stored.
 */
#include "ServerFixture.h"
#include "TestJson.h"

namespace {

// The first six are item kinds, the first argument of changeRecord; spend and gain are its second
// argument, so their 0 and 1 are unrelated to gold and bomb.
constexpr int gold = 0;
constexpr int bomb = 1;
constexpr int colourBall = 2;
constexpr int pathMarker = 3;
constexpr int heart = 4;
constexpr int threeStars = 5;
constexpr int spend = 0;
constexpr int gain = 1;

}  // namespace

class AccountEndpoints : public ServerFixture {
protected:
    ServerReply sendRecords(const Json::Value& records)
    {
        return post("data.php", asUser(userId, object({{"data", records}})));
    }

    std::string userId;

    void SetUp() override
    {
        // The base set-up has to come first, since the login needs the server to answer.
        ServerFixture::SetUp();
        userId = login("device-1");
    }
};

TEST_F(AccountEndpoints, Data_ANewPlayerHasFifteenHeartsAndNothingElse)
{
    // The arguments of stocks run gold, hearts, bombs, colour balls, path markers, which is not
    // the numeric order of the item kinds.
    EXPECT_EQ(lastData(userId), stocks(0, 15, 0, 0, 0));
}

TEST_F(AccountEndpoints, Data_RecordsTheAccountCanCoverAreConfirmed)
{
    // Gold ends at 50 - 20 = 30, hearts at 15 - 3 = 12 and colour balls at 1 - 1 = 0. The
    // threeStars record is accepted although no argument of stocks stands for it.
    const ServerReply reply = sendRecords(array({
        changeRecord(gold, gain, 50),
        changeRecord(gold, spend, 20),
        changeRecord(heart, spend, 3),
        changeRecord(bomb, gain, 2),
        changeRecord(colourBall, gain, 1),
        changeRecord(colourBall, spend, 1),
        changeRecord(pathMarker, gain, 4),
        changeRecord(threeStars, gain, 1),
    }));
    ASSERT_EQ(reply.status, 200);
    EXPECT_TRUE((*reply.json)["data_status"].asBool());
    EXPECT_EQ((*reply.json)["last_data"], stocks(30, 12, 2, 0, 4));
}

TEST_F(AccountEndpoints, Data_OverspendingIsRefusedAndTheAccountBecomesTheGameState)
{
    // Gold would come to 30 - 100 = -70 and is set to 0, while the bomb gained in the same batch
    // still counts.
    const ServerReply overspent = sendRecords(array({changeRecord(gold, gain, 30), changeRecord(gold, spend, 100),
                                                     changeRecord(bomb, gain, 1)}));
    ASSERT_EQ(overspent.status, 200);
    EXPECT_FALSE((*overspent.json)["data_status"].asBool());
    EXPECT_EQ((*overspent.json)["last_data"], stocks(0, 15, 1, 0, 0)) << "the shortfall is set to zero";

    // A gain of 10 giving exactly 10 shows that no debt was carried over from the refused batch.
    const ServerReply next = sendRecords(array({changeRecord(gold, gain, 10)}));
    EXPECT_TRUE((*next.json)["data_status"].asBool());
    EXPECT_EQ((*next.json)["last_data"]["coins"], 10);
}

TEST_F(AccountEndpoints, Data_RecordsOfKindsTheGameDoesNotMakeAreSkipped)
{
    // One unknown kind, one unknown action and one negative count; only the last record counts, so
    // 7 coins remain and the batch is still confirmed.
    const ServerReply reply = sendRecords(array({changeRecord(9, gain, 5), changeRecord(gold, 3, 5),
                                                 changeRecord(gold, gain, -5), changeRecord(gold, gain, 7)}));
    ASSERT_EQ(reply.status, 200);
    EXPECT_TRUE((*reply.json)["data_status"].asBool());
    EXPECT_EQ((*reply.json)["last_data"]["coins"], 7);
}

TEST_F(AccountEndpoints, Data_AnEmptyQueueSentAsNullIsAnEmptyBatch)
{
    const ServerReply reply = sendRecords(Json::Value());
    ASSERT_EQ(reply.status, 200);
    EXPECT_TRUE((*reply.json)["data_status"].asBool());
}

TEST_F(AccountEndpoints, Data_ARefusedBatchChangesNothing)
{
    // The bad record comes after a valid gain of 100, so 0 coins afterwards proves that the valid
    // part was not kept either.
    Json::Value broken = changeRecord(gold, gain, 1);
    broken["count"] = "many";
    EXPECT_EQ(sendRecords(array({changeRecord(gold, gain, 100), broken})).status, 400);
    EXPECT_EQ(lastData(userId)["coins"], 0);
}

TEST_F(AccountEndpoints, Notify_ReportedPurchasesAreCreditedAndEveryReportKept)
{
    const ServerReply reply = post("notify.php", asUser(userId, object({{"data", array({
                                                                            purchaseReport(2, 2, 0),
                                                                            purchaseReport(1, 0, 0),
                                                                            purchaseReport(7, 1, 0),
                                                                        })}})));
    ASSERT_EQ(reply.status, 200);
    // Gold pack 2 (600 + 60) and gift pack 0 (666 gold, 5 bombs, 5 path markers, 10 hearts).
    EXPECT_EQ(lastData(userId), stocks(660 + 666, 25, 5, 0, 5));
    // The third report, action 7, credits nothing, yet its row is stored with granted 0.
    EXPECT_EQ(sqlite("SELECT action, key_id, source, granted FROM purchases ORDER BY id"),
              "2|2|notify.php|1\n1|0|notify.php|1\n7|1|notify.php|0");
}

TEST_F(AccountEndpoints, Level_ReportKeepsTheMostStarsAndTheBestScore)
{
    const auto report = [this](int stars, int bestScore) {
        const Json::Value level = object(
            {{"smallLevel", 5}, {"smallLevelStar", stars}, {"bestScore", bestScore}, {"smallLevelIsLock", false}});
        return post("level.php", asUser(userId, object({{"level", array({level})}}))).status;
    };
    // The weaker report comes second: 1 star and 900 points must not replace 2 stars and 12345,
    // and must not add a second row.
    EXPECT_EQ(report(2, 12345), 200);
    EXPECT_EQ(report(1, 900), 200);
    EXPECT_EQ(sqlite("SELECT level, stars, best_score, is_locked FROM level_reports"), "5|2|12345|0");
}
