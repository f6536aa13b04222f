#include "Fault.h"
#include "OpenSslOracle.h"
#include "ServerFixture.h"
#include "TestJson.h"

#include <chrono>

using gameserver::Fault;

class Faults : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        userId = login("device-1");
    }

    void setFault(const std::string& endpoint, const std::string& spec)
    {
        const std::optional<Fault> fault = Fault::parse(spec);
        ASSERT_TRUE(fault.has_value()) << spec;
        ASSERT_TRUE(server_->setFault(endpoint, *fault));
    }

    ServerReply buyGoldPack() { return post("coins_buy.php", asUser(userId, object({{"product_id", 1}}))); }

    std::string userId;
};

TEST(FaultSpec, ParsesEachSwitchAndRefusesMalformedSpecs)
{
    const std::optional<Fault> all = Fault::parse("delay:250,status:503,undecodable,no-answer,lose-answer");
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->delayMilliseconds, 250);
    EXPECT_EQ(all->status, 503);
    EXPECT_TRUE(all->undecodable);
    EXPECT_TRUE(all->noAnswer);
    EXPECT_TRUE(all->loseAnswer);
    for (const char* malformed : {"", "delay", "delay:", "delay:-5", "delay:12ms", "status:99", "status:600",
                                  "status:abc", "undecodable,", "sometimes", "no-answer:1",
                                  "lose-answer:1"}) {
        EXPECT_FALSE(Fault::parse(malformed).has_value()) << malformed;
    }
}

TEST_F(Faults, Status_AnswersWithThatStatusAndLeavesTheStateAlone)
{
    setFault("coins_buy.php", "status:503");
    const ServerReply reply = buyGoldPack();
    EXPECT_EQ(reply.status, 503);
    EXPECT_TRUE(reply.body.empty());
    EXPECT_EQ(lastData(userId)["coins"], 0) << "the pack was not credited";
    EXPECT_EQ(post("item_game.php", asUser(userId)).status, 200) << "other endpoints answer as usual";
}

TEST_F(Faults, Undecodable_AnswersWellFormedHexThatDoesNotDecode)
{
    setFault("check_list.php", "undecodable");
    const ServerReply reply = post("check_list.php", asUser(userId));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body.size() % 32, 0u);
    EXPECT_EQ(reply.body.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(OpenSslOracle::decode(reply.body, key()).has_value());
}

TEST_F(Faults, Delay_HoldsTheAnswerBackAndThenAnswers)
{
    setFault("ad_count.php", "delay:300");
    const auto started = std::chrono::steady_clock::now();
    const ServerReply reply = post("ad_count.php", asUser(userId));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.json.has_value());
}

TEST_F(Faults, NoAnswer_ClosesTheConnectionWithoutAReplyOrAChange)
{
    setFault("coins_buy.php", "no-answer");
    EXPECT_FALSE(buyGoldPack().isAnswered);
    EXPECT_EQ(lastData(userId)["coins"], 0);
    EXPECT_EQ(login("device-1"), userId) << "the server goes on serving";
}

TEST_F(Faults, LoseAnswer_AppliesTheRequestAndThenClosesWithoutAReply)
{
    setFault("coins_buy.php", "lose-answer");
    EXPECT_FALSE(buyGoldPack().isAnswered);
    server_->clearFaults();
    EXPECT_EQ(lastData(userId)["coins"], 100) << "the pack was credited all the same";
    EXPECT_EQ(sqlite("SELECT source FROM purchases"), "coins_buy.php");
}

TEST_F(Faults, DelayThenStatus_WaitsAndThenRefuses)
{
    setFault("login.php", "delay:100,status:500");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(post("login.php", object({{"device_id", "device-2"}})).status, 500);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
}

TEST_F(Faults, Cleared_SwitchesGiveBackTheNormalAnswer)
{
    setFault("coins_buy.php", "status:500");
    server_->clearFaults();
    EXPECT_EQ(buyGoldPack().status, 200);
}

TEST_F(Faults, UnknownEndpoint_CannotBeGivenAFault)
{
    EXPECT_FALSE(server_->setFault("nothing.php", Fault{0, 500, false, false}));
    EXPECT_EQ(server_->endpointNames().size(), 20u) << "every endpoint of the protocol can be";
}
