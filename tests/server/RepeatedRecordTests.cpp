/*
 * Sends records and purchases that carry an "id" more than once and checks that the account
 * changes only the first time. SetUp logs in one player and adds 5000 gold, so the sums start from
 * 5000 gold and the 15 hearts of a new account. The tests post through the fixture and read the
 * balance back with lastData, which sends an empty batch and so changes nothing itself. Records
 * with no id, refused ids and the heart count of a reported sale are covered too.
 */
#include "ServerFixture.h"
#include "TestJson.h"

namespace {

class RepeatedRecords : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        userId = login("device-1");
        post("data.php", asUser(userId, object({{"data", array({changeRecord(0, 1, 5000)})}})));
    }

    // The record is taken by value, so the caller's own copy stays without the id.
    static Json::Value withId(Json::Value record, const char* id)
    {
        record["id"] = id;
        return record;
    }

    std::string userId;
};

}  // namespace

TEST_F(RepeatedRecords, ARecordSentAgainUnderItsIdIsAnsweredAsAppliedAndChangesNothing)
{
    // The rows need ids that differ. A sale's id is recognised across endpoints, as the next test
    // shows with "pack-1", so a row that reused one could be taken for a repeat and pay nothing.
    const struct {
        const char* endpoint;
        Json::Value members;
    } requests[] = {
        {"data.php", object({{"data", array({withId(changeRecord(0, 0, 300), "spend-1"),
                                             withId(changeRecord(4, 1, 2), "gain-1")})}})},
        {"notify.php", object({{"data", array({withId(purchaseReport(2, 2, 0), "pack-1")})}})},
        {"notify.php", object({{"data", array({withId(purchaseReport(3, 1, 0), "hearts-1")})}})},
        {"coins_buy.php", object({{"product_id", 3}, {"id", "pack-2"}})},
        {"coins_buy.php", object({{"product_id", 12}, {"id", "product-1"}})},
        {"gift_buy.php", object({{"gift_id", 0}, {"id", "gift-1"}})},
        {"heart_buy.php", object({{"heart_id", 0}, {"id", "hearts-2"}})},
        {"ad_bonus.php", object({{"ad_type", 2}, {"id", "video-1"}})},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.endpoint);
        const ServerReply first = post(request.endpoint, asUser(userId, request.members));
        ASSERT_EQ(first.status, 200);
        // Read between the two posts, so a repeat that was booked again would show in the balance
        // even if its reply matched the first.
        const Json::Value afterFirst = lastData(userId);
        const ServerReply repeat = post(request.endpoint, asUser(userId, request.members));
        ASSERT_EQ(repeat.status, 200);
        EXPECT_EQ(*repeat.json, *first.json) << "a repeat is answered as the first was";
        EXPECT_EQ(lastData(userId), afterFirst);
    }
    // 5000 - 300; +600+60 (pack 2), +3000+450 (pack 3), +4200 (pay type 12),
    // +666 (gift), -660 (15 hearts), -100 (1 heart) and +100 (the map's gold
    // video): each once.
    EXPECT_EQ(lastData(userId),
              stocks(5000 - 300 + 660 + 3450 + 4200 + 666 - 660 - 100 + 100, 15 + 2 + 15 + 10 + 1, 5, 0, 5));
}

TEST_F(RepeatedRecords, AReportOfASaleTheServerMadeIsNotBookedAgain)
{
    ASSERT_EQ(post("coins_buy.php", asUser(userId, object({{"product_id", 2}, {"id", "pack-1"}}))).status, 200);
    ASSERT_EQ(post("heart_buy.php", asUser(userId, object({{"heart_id", 1}, {"id", "hearts-1"}}))).status, 200);
    const Json::Value afterSales = lastData(userId);
    // The reports name the same pack and heart slot under the ids the two sales used, so the
    // balance must stay as it was.
    const ServerReply replay = post("notify.php", asUser(userId, object({{"data", array({
                                                                  withId(purchaseReport(2, 2, 0), "pack-1"),
                                                                  withId(purchaseReport(3, 1, 0), "hearts-1"),
                                                              })}})));
    ASSERT_EQ(replay.status, 200);
    EXPECT_EQ(lastData(userId), afterSales);
    // A single row comes back, with the selling endpoint as its source: the replayed report added
    // none, and the heart sale is not listed in this table.
    EXPECT_EQ(sqlite("SELECT key_id, source FROM purchases ORDER BY id"), "2|coins_buy.php");
}

TEST_F(RepeatedRecords, RecordsWithoutIdsAreAppliedEachTimeAsBefore)
{
    for (int round = 0; round < 2; ++round) {
        post("data.php", asUser(userId, object({{"data", array({changeRecord(0, 0, 100)})}})));
        post("coins_buy.php", asUser(userId, object({{"product_id", 1}})));
    }
    EXPECT_EQ(lastData(userId)["coins"], 5000);
}

TEST_F(RepeatedRecords, AnIdThatIsNoShortTextIsRefusedAndAppliesNothing)
{
    const Json::Value longId(std::string(65, 'a'));
    for (const Json::Value& id : {Json::Value(7), Json::Value(""), longId}) {
        SCOPED_TRACE(id.toStyledString());
        // If accepted, this record would add 10 gold and the two calls after it would pay as well,
        // so the unchanged 5000 at the end shows that a refusal books nothing.
        Json::Value record = changeRecord(0, 1, 10);
        record["id"] = id;
        EXPECT_EQ(post("data.php", asUser(userId, object({{"data", array({record})}}))).status, 400);
        EXPECT_EQ(post("coins_buy.php", asUser(userId, object({{"product_id", 1}, {"id", id}}))).status, 400);
        EXPECT_EQ(post("ad_bonus.php", asUser(userId, object({{"ad_type", 2}, {"id", id}}))).status, 400);
    }
    EXPECT_EQ(lastData(userId)["coins"], 5000);
}

TEST_F(RepeatedRecords, AReportedHeartSaleAddsTheHeartsItNamesAtMostTheOffer)
{
    const struct {
        int count;
        int added;
    } sales[] = {{3, 3}, {0, 0}, {99, 15}};
    // The price does not depend on the count: a sale that adds no hearts still costs 660. The
    // three sales end at 15 + 3 + 0 + 15 = 33 hearts and 5000 - 3 * 660 = 3020 gold.
    int hearts = 15;
    int gold = 5000;
    int index = 0;
    for (const auto& sale : sales) {
        SCOPED_TRACE(sale.count);
        // A fresh id for each sale keeps the second and third from being treated as repeats of the
        // first.
        Json::Value report = withId(purchaseReport(3, 1, 0), ("sale-" + std::to_string(index++)).c_str());
        report["count"] = sale.count;
        ASSERT_EQ(post("notify.php", asUser(userId, object({{"data", array({report})}}))).status, 200);
        hearts += sale.added;
        gold -= 660;
        EXPECT_EQ(lastData(userId), stocks(gold, hearts, 0, 0, 0));
    }
}
