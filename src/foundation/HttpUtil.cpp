#include "foundation/HttpUtil.h"

#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "QfKeys.h"
#include "ZelLibs/CryptoUtility.h"
#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/ServerAddress.h"

namespace {

// Seconds; set by the level report and kept by the shared client from then on.
constexpr int kLevelReportConnectTimeout = 3;
// Seconds, for every request until the level report sets its own connect
// timeout: a dead or stalled server costs the player a few seconds, not the
// engine's 30 s to connect and 60 s to answer. The whole exchange includes
// the largest reply (a batch of maps, 100 KiB).
constexpr int kConnectTimeout = 5;
constexpr int kExchangeTimeout = 8;

std::string userIdOfLoginReply(engine::HttpResponse* response)
{
    Json::Value root;
    const Json::Value* userId = nullptr;
    if (GameJson::parse(HttpGameData::decodeRequestData(response->getResponseData()), root)) {
        userId = GameJson::member(root, "user_id");
    }
    return userId != nullptr && userId->isString() ? userId->asString() : "";
}

}  // namespace

HttpUtil* HttpUtil::getInstance()
{
    static HttpUtil* const instance = [] {
        engine::HttpClient* client = engine::HttpClient::getInstance();
        client->setTimeoutForConnect(kConnectTimeout);
        client->setTimeoutForRead(kExchangeTimeout);
        return new HttpUtil();
    }();
    return instance;
}

std::string HttpUtil::storedUserId()
{
    return CounterUtility::getInstance()->getUserId();
}

engine::HttpRequest* HttpUtil::makeRequest(const char* endpoint, const Json::Value& json, const Callback& callback)
{
    const std::string body = ZelLibs::CryptoUtility::encodeData(GameJson::write(json), QfKeys::serverDataKey());
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setUrl(engine::ServerAddress::get() + endpoint);
    request->setTag(endpoint);
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback(callback);
    return request;
}

void HttpUtil::httpCommonRequest(Json::Value json, const char* endpoint, const Callback& callback, bool needUser)
{
    const std::string userId = storedUserId();
    if (needUser && userId.empty()) {
        httpLogin(callback);
        return;
    }
    Callback checkedCallback = callback;
    if (needUser) {
        json["user_id"] = userId;
        checkedCallback = [this, callback, userId](engine::HttpClient* client, engine::HttpResponse* response) {
            if (callback) {
                callback(client, response);
            }
            if (response != nullptr && response->getResponseCode() == kUnknownUserStatus) {
                loginAgain(userId);
            }
        };
    } else {
        json["test"] = 0;
    }
    engine::HttpRequest* request = makeRequest(endpoint, json, checkedCallback);
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

Json::Value HttpUtil::loginJson()
{
    GameUtil::setDeviceId();
    Json::Value json(Json::objectValue);
    json["device_id"] = CounterUtility::getInstance()->getDeviceId();
    return json;
}

void HttpUtil::sendLogin(const Json::Value& json, const Callback& callback)
{
    engine::HttpRequest* request = makeRequest(HttpEndpoint::login, json, callback);
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void HttpUtil::httpLogin(const Callback& callback)
{
    if (!storedUserId().empty()) {
        return;
    }
    // The handler sees a 200 of the login only once the user id is stored,
    // so the request it sends again goes out instead of logging in anew.
    sendLogin(loginJson(), [this, callback](engine::HttpClient* client, engine::HttpResponse* response) {
        if (response != nullptr && response->getResponseCode() == 200) {
            httpOnLoginHttpRequest(client, response);
            if (storedUserId().empty()) {
                callback(client, nullptr);
                return;
            }
        }
        callback(client, response);
    });
}

// A refusal of a request sent with an id already replaced changes nothing.
// Two refusals before the new id arrives log in twice: the second login
// finds the account the first one made and takes no stocks.
void HttpUtil::loginAgain(const std::string& refusedUserId)
{
    if (refusedUserId != storedUserId()) {
        return;
    }
    engine::log("the server does not know the stored user id; logging in again");
    Json::Value json = loginJson();
    json["last_data"] = HttpGameData::getLastDataJson();
    const std::vector<std::string> heldRecords = HttpGameData::getInstance()->heldRecordIds();
    sendLogin(json, [this, heldRecords](engine::HttpClient* client, engine::HttpResponse* response) {
        httpOnLoginHttpRequest(client, response);
        if (response != nullptr && response->getResponseCode() == 200 &&
            HttpGameData::parseCommonBoolData(response->getResponseData(), "last_data_taken")) {
            HttpGameData::getInstance()->dropRecords(heldRecords);
        }
    });
}

void HttpUtil::httpOnLoginHttpRequest(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    if (response == nullptr) {
        return;
    }
    if (response->getResponseCode() != 200) {
        engine::log("httpfail:login");
        return;
    }
    const std::string userId = userIdOfLoginReply(response);
    if (userId.empty()) {
        engine::log("httpfail:login: the reply carries no user id");
        return;
    }
    CounterUtility::getInstance()->setUserId(userId);
}

void HttpUtil::httpLevel(Json::Value json)
{
    const std::string userId = storedUserId();
    if (userId.empty()) {
        return;
    }
    json["user_id"] = userId;
    engine::HttpRequest* request = makeRequest(HttpEndpoint::level, json, nullptr);
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(kLevelReportConnectTimeout);
    client->sendImmediate(request);
    request->release();
}
