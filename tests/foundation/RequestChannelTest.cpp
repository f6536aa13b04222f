/*
 * Sends requests through the game's HTTP channel to a RecordingServer over real sockets, then
 * compares what the server received with what the reply handler was given. Sent bodies are decoded
 * by OpenSslOracle, so the game's encoder is not checked by its own decoder. A stored user id
 * decides the path: with one, a request that needs a user goes straight out; without one, the
 * channel logs in first.
 */
#include "ChannelWorld.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "OpenSslOracle.h"
#include "QfKeys.h"
#include "RecordingServer.h"
#include "engine/HttpClient.h"
#include "engine/JavaBridge.h"
#include "engine/ServerAddress.h"

namespace {

// Points the game at this test's own server and supplies the device id that the login request
// carries.
class RequestChannel : public ChannelWorld {
protected:
    void SetUp() override
    {
        ChannelWorld::SetUp();
        // The server member is built before SetUp() runs, so its port is already known.
        engine::ServerAddress::set(server.baseAddress());
        engine::JavaBridge::registerStringMethod(engine::JavaBridge::kAppActivity, "getDeviceId",
                                                 [] { return std::string("device-7"); });
    }

    static void storeUserId(const std::string& userId) { CounterUtility::getInstance()->setUserId(userId); }

    // The body of the n-th request the server got, decoded by OpenSSL and zlib.
    std::string sentText(std::size_t index) const
    {
        const std::vector<RecordingServer::Exchange> exchanges = server.exchanges();
        // A missing or unreadable request becomes a bracketed text that equals no expected JSON,
        // so the comparison fails with a clear message and no index runs past the end.
        if (index >= exchanges.size()) {
            return "(no request)";
        }
        return OpenSslOracle::decode(exchanges[index].body, QfKeys::serverDataKey()).value_or("(undecodable)");
    }

    static std::string encodedReply(const std::string& plain)
    {
        return OpenSslOracle::encode(plain, QfKeys::serverDataKey());
    }

    // Each test gets a new fixture and with it a new server, so exchanges() starts empty.
    RecordingServer server;
};

}  // namespace

TEST_F(RequestChannel, ARequestIsThePostOfItsEncodedJsonTaggedWithItsEndpoint)
{
    storeUserId("42");
    server.answer("item_game.php", {200, encodedReply("{\"item\":[]}\n")});
    send(Json::Value(Json::objectValue), "item_game.php", true);
    ASSERT_TRUE(waitForReplies(1));
    ASSERT_EQ(server.endpoints(), std::vector<std::string>{"item_game.php"});
    // The encoded bytes themselves must match the oracle's, which asks more than that they decode
    // to the same text.
    EXPECT_EQ(server.exchanges()[0].body, encodedReply("{\"user_id\":\"42\"}\n"));
    EXPECT_EQ(sentText(0), "{\"user_id\":\"42\"}\n");
    EXPECT_EQ(replies[0].tag, "item_game.php");
    EXPECT_EQ(replies[0].status, 200);
    EXPECT_EQ(replies[0].body, "{\"item\":[]}\n");
}

TEST_F(RequestChannel, TheChannelSetsTheIdentityMember)
{
    storeUserId("42");
    // The channel has the last word on identity: without a user it sets test to 0 even over a
    // given 5, and with one it replaces a foreign user_id by the stored "42". Other members pass
    // through, and names come out sorted.
    const struct {
        const char* members;
        bool needUser;
        const char* expected;
    } cases[] = {
        {"{}", false, "{\"test\":0}\n"},
        {"{\"test\":5,\"heart_id\":1}", false, "{\"heart_id\":1,\"test\":0}\n"},
        {"{\"user_id\":\"someone else\",\"heart_id\":1}", true, "{\"heart_id\":1,\"user_id\":\"42\"}\n"},
        {"{\"data\":[{\"type\":4,\"action\":0,\"count\":3}]}", true,
         "{\"data\":[{\"action\":0,\"count\":3,\"type\":4}],\"user_id\":\"42\"}\n"},
    };
    std::size_t sent = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.members);
        send(parsedJson(test.members), "heart_buy.php", test.needUser);
        ASSERT_TRUE(waitForReplies(++sent));
        EXPECT_EQ(sentText(sent - 1), test.expected);
        const std::string body = server.exchanges()[sent - 1].body;
        // The cipher works in blocks of 16 bytes, and each byte is two lower-case hexadecimal
        // digits, so the length is a multiple of 32.
        EXPECT_EQ(body.size() % 32, 0u);
        EXPECT_EQ(body.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

TEST_F(RequestChannel, WithoutAUserIdTheLoginGoesFirstThenTheRequestItself)
{
    server.answer("login.php", {200, encodedReply("{\"user_id\":\"u-9\"}\n")});
    // The handler is kept from sending again by itself, so the login can be seen alone. The wait
    // after its reply gives a wrongly repeated request time to show up.
    resendsAfterLogin = false;
    send(Json::Value(Json::objectValue), "ad_count.php", true);
    ASSERT_TRUE(waitForReplies(1));
    runFor(100);
    ASSERT_EQ(server.endpoints(), std::vector<std::string>{"login.php"});
    EXPECT_EQ(sentText(0), "{\"device_id\":\"device-7\"}\n");
    EXPECT_EQ(replies[0].tag, "login.php");
    EXPECT_EQ(replies[0].status, 200);

    // The handler sends its request again: now it goes out.
    send(Json::Value(Json::objectValue), "ad_count.php", true);
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(server.endpoints(), (std::vector<std::string>{"login.php", "ad_count.php"}));
    EXPECT_EQ(sentText(1), "{\"user_id\":\"u-9\"}\n");
    EXPECT_EQ(replies[1].tag, "ad_count.php");
    EXPECT_EQ(CounterUtility::getInstance()->getUserId(), "u-9");
}

TEST_F(RequestChannel, AFailedLoginReachesTheHandlerAsAFailureAndIsNotRepeated)
{
    const struct {
        const char* name;
        RecordingServer::Answer answer;
        bool expectedResponse;
        long expectedStatus;
    } cases[] = {
        {"a server error", {503, ""}, true, 503},
        {"200 without user_id", {200, encodedReply("{\"status\":1}\n")}, false, 0},
        {"200 with an empty user_id", {200, encodedReply("{\"user_id\":\"\"}\n")}, false, 0},
        {"200 with a number for user_id", {200, encodedReply("{\"user_id\":42}\n")}, false, 0},
        {"200 that does not decode", {200, "not an encoded text"}, false, 0},
        {"200 with a user id the save refuses", {200, encodedReply("{\"user_id\":\"" + std::string(300, 'u') + "\"}\n")},
         false, 0},
    };
    std::size_t sent = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        server.answer("login.php", test.answer);
        send(Json::Value(Json::objectValue), "check_list.php", true);
        ASSERT_TRUE(waitForReplies(++sent));
        runFor(150);
        // No case stores a user id, so each send logs in afresh. One more reply and one more
        // exchange per case prove that check_list.php was never sent and the login not retried.
        EXPECT_EQ(replies.size(), sent);
        EXPECT_EQ(server.exchanges().size(), sent);
        EXPECT_EQ(replies.back().hasResponse, test.expectedResponse);
        EXPECT_EQ(replies.back().status, test.expectedStatus);
        EXPECT_EQ(CounterUtility::getInstance()->getUserId(), "");
    }
    EXPECT_TRUE(log_->contains("httpfail:login"));
}

TEST_F(RequestChannel, AnUnreachableServerReachesTheHandlerAsNoAnswer)
{
    storeUserId("42");
    engine::ServerAddress::set("http://127.0.0.1:1/services/");
    send(Json::Value(Json::objectValue), "check.php", true);
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_NE(replies[0].status, 200);
}

// A server that takes the connection and never answers: the request fails
// in seconds, long before the engine's minute would end.
TEST_F(RequestChannel, AServerThatNeverAnswersFailsTheRequestInSeconds)
{
    // Connections are never accepted here: the system completes them from the listen backlog, so
    // connecting succeeds and it is the wait for an answer that has to time out. The port is left
    // at 0 for the system to choose, and getsockname() reads it back.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    engine::ServerAddress::set("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/services/");
    storeUserId("42");

    send(Json::Value(Json::objectValue), "item_game.php", true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (replies.empty() && std::chrono::steady_clock::now() < deadline) {
        runFor(100);
    }
    // Closed before the assertion, which would leave the test early on failure.
    close(listener);
    ASSERT_EQ(replies.size(), 1u) << "no failure within 20 s";
    EXPECT_FALSE(replies[0].hasResponse && replies[0].status == 200);
}

TEST_F(RequestChannel, NoLoginWhenAUserIdIsStored)
{
    storeUserId("42");
    int calls = 0;
    // With a user id stored, httpLogin() does not call its callback at all, so nothing may wait
    // for that call.
    HttpUtil::getInstance()->httpLogin([&calls](engine::HttpClient*, engine::HttpResponse*) { ++calls; });
    runFor(150);
    EXPECT_TRUE(server.exchanges().empty());
    EXPECT_EQ(calls, 0);
}

TEST_F(RequestChannel, TheLevelReportGoesOutOnlyWithAUserId)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentRoundInfo(save->getCellInfoOf(5));
    save->clearPercent = 100;
    save->roundScore = 12345;
    save->savePlayScore();
    save->unlockLevel(5);

    // Without a user id the report is dropped: it starts no login, unlike the requests sent above,
    // and is not kept for later. Only the second call reaches the server.
    HttpUtil::getInstance()->httpLevel(HttpGameData::getLevelRequestJson(5));
    runFor(150);
    EXPECT_TRUE(server.exchanges().empty());

    storeUserId("42");
    HttpUtil::getInstance()->httpLevel(HttpGameData::getLevelRequestJson(5));
    ASSERT_TRUE(runUntil([this] { return !server.exchanges().empty(); }));
    EXPECT_EQ(server.endpoints(), std::vector<std::string>{"level.php"});
    EXPECT_EQ(sentText(0),
              "{\"level\":[{\"bestScore\":12345,\"smallLevel\":5,\"smallLevelIsLock\":false,\"smallLevelStar\":2}],"
              "\"user_id\":\"42\"}\n");
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 3);
}

TEST_F(RequestChannel, TheLevelReportOutlivesTheLevelSceneThatSentIt)
{
    storeUserId("42");
    // The 300 ms delay keeps the answer outstanding while the client is destroyed; the 400 ms run
    // below then covers its late arrival.
    server.answer("level.php", {200, "", 300});
    HttpUtil::getInstance()->httpLevel(HttpGameData::getLevelRequestJson(1));
    // The level scene goes at once, and with it the shared client.
    engine::HttpClient::destroyInstance();
    runFor(400);
    // A later request works through a new client.
    send(Json::Value(Json::objectValue), "check.php", true);
    ASSERT_TRUE(waitForReplies(1));
    // The first reply the handler sees belongs to check.php, so the answer to the level report
    // never reached it.
    EXPECT_EQ(replies[0].tag, "check.php");
}
