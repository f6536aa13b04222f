#include "GameServer.h"
#include "OpenSslOracle.h"
#include "ServerFixture.h"
#include "TestJson.h"

#include <httplib.h>

#include <string>
#include <vector>

namespace {

Json::Value deviceRequest(const Json::Value& deviceId)
{
    Json::Value request(Json::objectValue);
    request["device_id"] = deviceId;
    return request;
}

Json::Value member(const char* name, const Json::Value& value)
{
    Json::Value members(Json::objectValue);
    members[name] = value;
    return members;
}

Json::Value list(std::initializer_list<Json::Value> values)
{
    Json::Value array(Json::arrayValue);
    for (const Json::Value& value : values) {
        array.append(value);
    }
    return array;
}

const std::vector<std::string>& userEndpoints()
{
    static const std::vector<std::string> endpoints = {
        "level.php",   "item_game.php",   "ad_count.php",       "check_list.php",           "notify.php",
        "data.php",    "check.php",       "recheck.php",        "coins_buy.php",            "heart_buy.php",
        "ad_bonus.php", "newusertask.php", "newusergift_isget.php", "newusertask_complete.php", "newusergift_get.php",
        "gift_buy.php",
    };
    return endpoints;
}

const std::vector<std::string>& endpointsWithoutUser()
{
    static const std::vector<std::string> endpoints = {"map_list.php", "check_bonus.php", "shop_coins.php"};
    return endpoints;
}

// The members each endpoint needs, so a refusal is about identity alone.
Json::Value wellFormedMembers(const std::string& endpoint)
{
    if (endpoint == "level.php") {
        Json::Value report(Json::objectValue);
        report["smallLevel"] = 5;
        report["smallLevelStar"] = 2;
        report["bestScore"] = 12345;
        report["smallLevelIsLock"] = false;
        return member("level", list({report}));
    }
    if (endpoint == "notify.php" || endpoint == "data.php") {
        return member("data", Json::Value(Json::arrayValue));
    }
    if (endpoint == "coins_buy.php") {
        return member("product_id", 1);
    }
    if (endpoint == "heart_buy.php") {
        return member("heart_id", 0);
    }
    if (endpoint == "ad_bonus.php") {
        return member("ad_type", 0);
    }
    if (endpoint == "gift_buy.php") {
        return member("gift_id", 0);
    }
    if (endpoint == "map_list.php") {
        return member("map_build", 1);
    }
    return Json::Value(Json::objectValue);
}

Json::Value withTest(Json::Value members)
{
    members["test"] = 0;
    return members;
}

}  // namespace

using Exchange = ServerFixture;

TEST_F(Exchange, Login_OracleEncodedRequestGetsAReplyThatDecodesTheSameWay)
{
    const ServerReply reply = post("login.php", deviceRequest("device-1"));
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body.size() % 32, 0u);
    EXPECT_EQ(reply.body.find_first_not_of("0123456789abcdef"), std::string::npos) << "lower-case hex only";
    ASSERT_TRUE(reply.json.has_value());
    const std::string userId = (*reply.json)["user_id"].asString();
    EXPECT_EQ(userId.size(), 32u);
}

// libcurl labels a posted body as a form unless told otherwise; the body is
// read as it stands whatever its label.
TEST_F(Exchange, Login_BodyIsReadAsItStandsWhateverItsContentType)
{
    const std::string body = OpenSslOracle::encode("{\"device_id\":\"device-1\"}\n", key());
    const std::string userId = login("device-1");
    for (const char* contentType : {"application/x-www-form-urlencoded", "application/octet-stream", ""}) {
        const ServerReply reply = postBody("login.php", body, contentType);
        ASSERT_EQ(reply.status, 200) << contentType;
        EXPECT_EQ((*reply.json)["user_id"], userId) << contentType;
    }
}

TEST_F(Exchange, Login_SameDeviceKeepsItsUserIdAndDevicesDiffer)
{
    const std::string first = login("device-1");
    EXPECT_EQ(login("device-1"), first);
    EXPECT_NE(login("device-2"), first);
}

TEST_F(Exchange, Login_RefusesAMissingOrMalformedDeviceId)
{
    const std::vector<std::pair<const char*, Json::Value>> cases = {
        {"no device_id", Json::Value(Json::objectValue)},
        {"a number", deviceRequest(42)},
        {"empty", deviceRequest("")},
        {"longer than 128 characters", deviceRequest(std::string(129, 'd'))},
    };
    for (const auto& [what, request] : cases) {
        EXPECT_EQ(post("login.php", request).status, 400) << what;
    }
}

// A game the server forgot logs in again with what it holds: a new account
// starts from those stocks and says so; a known device keeps its account.
TEST_F(Exchange, Login_ANewAccountStartsFromTheStocksTheGameHolds)
{
    Json::Value request = deviceRequest("device-1");
    request["last_data"] = stocks(660, 9, 3, 0, 2);
    const ServerReply created = post("login.php", request);
    ASSERT_EQ(created.status, 200);
    EXPECT_TRUE((*created.json)["last_data_taken"].asBool());
    const std::string userId = (*created.json)["user_id"].asString();
    EXPECT_EQ(lastData(userId), stocks(660, 9, 3, 0, 2));

    request["last_data"] = stocks(1, 1, 1, 1, 1);
    const ServerReply known = post("login.php", request);
    ASSERT_EQ(known.status, 200);
    EXPECT_EQ((*known.json)["user_id"], userId);
    EXPECT_FALSE(known.json->isMember("last_data_taken"));
    EXPECT_EQ(lastData(userId), stocks(660, 9, 3, 0, 2)) << "a known account is not overwritten";
}

// The reply of that login lost (the game quit): the game still has the old
// id and logs in again with what it holds now. The account no request has
// named yet follows those stocks; once the game has used the id, it stays.
TEST_F(Exchange, Login_AnAccountNoRequestNamedYetFollowsTheLatestHeldStocks)
{
    Json::Value request = deviceRequest("device-1");
    request["last_data"] = stocks(660, 9, 3, 0, 2);
    const std::string userId = (*post("login.php", request).json)["user_id"].asString();

    request["last_data"] = stocks(600, 6, 3, 0, 2);
    const ServerReply again = post("login.php", request);
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ((*again.json)["user_id"], userId);
    EXPECT_TRUE((*again.json)["last_data_taken"].asBool());
    EXPECT_EQ(lastData(userId), stocks(600, 6, 3, 0, 2));

    request["last_data"] = stocks(1, 1, 1, 1, 1);
    const ServerReply afterUse = post("login.php", request);
    EXPECT_FALSE(afterUse.json->isMember("last_data_taken"));
    EXPECT_EQ(lastData(userId), stocks(600, 6, 3, 0, 2));
}

TEST_F(Exchange, Login_RefusesMalformedHeldStocks)
{
    Json::Value missingHearts = stocks(1, 1, 1, 1, 1);
    missingHearts.removeMember("heart");
    const std::vector<std::pair<const char*, Json::Value>> cases = {
        {"not an object", Json::Value(5)},
        {"a member missing", missingHearts},
        {"a negative amount", stocks(-1, 1, 1, 1, 1)},
        {"a text amount", object({{"coins", "1"}, {"heart", 1}, {"bomb", 1}, {"color_ball", 1}, {"path_sign", 1}})},
    };
    for (const auto& [what, held] : cases) {
        Json::Value request = deviceRequest("device-1");
        request["last_data"] = held;
        EXPECT_EQ(post("login.php", request).status, 400) << what;
    }
    EXPECT_EQ(sqlite("SELECT COUNT(*) FROM players"), "0") << "no account is made from a refused login";
}

TEST_F(Exchange, Request_UnknownUserIdIsRefusedByEveryEndpoint)
{
    login("device-1");
    std::vector<std::string> endpoints = userEndpoints();
    endpoints.insert(endpoints.end(), endpointsWithoutUser().begin(), endpointsWithoutUser().end());
    for (const std::string& endpoint : endpoints) {
        EXPECT_EQ(post(endpoint, asUser("0123456789abcdef0123456789abcdef", wellFormedMembers(endpoint))).status, 403)
            << endpoint;
    }
}

TEST_F(Exchange, Request_UserEndpointsNeedAUserIdAndTheOthersDoWithout)
{
    for (const std::string& endpoint : userEndpoints()) {
        EXPECT_EQ(post(endpoint, withTest(wellFormedMembers(endpoint))).status, 400) << endpoint;
    }
    for (const std::string& endpoint : endpointsWithoutUser()) {
        EXPECT_EQ(post(endpoint, withTest(wellFormedMembers(endpoint))).status, 200) << endpoint;
    }
}

TEST_F(Exchange, Request_EveryEndpointAnswersAKnownUser)
{
    const std::string userId = login("device-1");
    for (const std::string& endpoint : userEndpoints()) {
        const ServerReply reply = post(endpoint, asUser(userId, wellFormedMembers(endpoint)));
        EXPECT_EQ(reply.status, 200) << endpoint << ": " << reply.body;
        EXPECT_TRUE(reply.json.has_value()) << endpoint;
    }
}

TEST_F(Exchange, Request_BodyThatIsNotAnEncodedObjectIsRefused)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"plain JSON", "{\"device_id\":\"d\"}"},
        {"hex of nothing encoded", std::string(64, '0')},
        {"another key", OpenSslOracle::encode("{\"device_id\":\"d\"}\n", std::string(16, '\x11'))},
        {"not JSON", OpenSslOracle::encode("device_id=d", key())},
        {"a JSON array", OpenSslOracle::encode("[{\"device_id\":\"d\"}]", key())},
        {"a duplicated member", OpenSslOracle::encode("{\"device_id\":\"a\",\"device_id\":\"b\"}", key())},
        // Deeper than the JSON reader's stack limit of 1000, which it refuses by throwing.
        {"nested past the reader's limit",
         OpenSslOracle::encode("{\"device_id\":" + std::string(1001, '[') + std::string(1001, ']') + "}", key())},
    };
    for (const auto& [what, body] : cases) {
        EXPECT_EQ(postBody("login.php", body).status, 400) << what;
    }
    EXPECT_TRUE(hasLogged("login.php: 400 body is not a JSON object"));
    EXPECT_EQ(login("device-1").size(), 32u) << "the server still answers";
}

TEST_F(Exchange, Request_MembersOfTheWrongTypeAreRefused)
{
    const std::string userId = login("device-1");
    Json::Value record(Json::objectValue);
    record["type"] = "0";
    record["action"] = 1;
    record["count"] = 5;
    Json::Value report(Json::objectValue);
    report["action"] = 2;
    report["key_id"] = "1";
    report["star"] = 0;
    Json::Value level(Json::objectValue);
    level["smallLevel"] = 5;
    level["smallLevelStar"] = 2;
    level["bestScore"] = 100;
    level["smallLevelIsLock"] = 0;
    const std::vector<std::pair<std::string, Json::Value>> cases = {
        {"map_list.php", member("map_build", "1")},
        {"map_list.php", member("map_build", 1.5)},
        {"map_list.php", Json::Value(Json::objectValue)},
        {"heart_buy.php", asUser(userId, member("heart_id", "0"))},
        {"coins_buy.php", asUser(userId)},
        {"gift_buy.php", asUser(userId, member("gift_id", true))},
        {"ad_bonus.php", asUser(userId, member("ad_type", Json::Value()))},
        {"data.php", asUser(userId, member("data", "records"))},
        {"data.php", asUser(userId, member("data", list({record})))},
        {"notify.php", asUser(userId, member("data", list({report})))},
        {"level.php", asUser(userId, member("level", level))},
        {"level.php", asUser(userId, member("level", list({level})))},
        {"check.php", member("user_id", 42)},
    };
    for (const auto& [endpoint, request] : cases) {
        const ServerReply reply = post(endpoint, request);
        EXPECT_EQ(reply.status, 400) << endpoint << " " << gameJson(request);
    }
    EXPECT_EQ(login("device-1"), userId) << "the server still answers";
}

TEST_F(Exchange, Request_BodyOverTheSizeCapIsRefusedUnread)
{
    EXPECT_EQ(postBody("login.php", std::string(gameserver::GameServer::largestBodyBytes + 1, 'a')).status, 413);
    EXPECT_EQ(postBody("login.php", std::string(gameserver::GameServer::largestBodyBytes, 'a')).status, 400);
}

TEST_F(Exchange, Request_UnknownEndpointAndOtherMethodsAreNotFound)
{
    EXPECT_EQ(post("nothing.php", deviceRequest("d")).status, 404);
    EXPECT_EQ(post("../login.php", deviceRequest("d")).status, 404);
    httplib::Client client("127.0.0.1", port_);
    const httplib::Result result = client.Get("/services/login.php");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
}
