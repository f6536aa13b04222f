#pragma once

#include <json/value.h>

#include "engine/HttpRequest.h"
#include "engine/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The game's one road to its server: every request is a POST of the encoded
// text of a JSON object under serverDataKey to the base address followed by
// the endpoint's name (HttpEndpoint.h), tagged with that name. It adds the
// player's identity and logs in first when the game has none yet. Main
// thread only; replies arrive on the main thread.
class HttpUtil : public engine::Ref {
public:
    using Callback = engine::HttpRequest::Callback;

    // Made on first use, kept for the process.
    static HttpUtil* getInstance();

    // With needUser the request carries "user_id"; without, "test": 0. With
    // needUser and no user id yet, the login is sent instead and its reply
    // goes to `callback`: on status 200 (the user id is then stored) the
    // handler sends its request again, which then goes out. A login that
    // fails, or that answers 200 without a usable user id, reaches the
    // handler as a failure (no response), so the handler never sends again
    // on it and no reply can make the game log in over and over.
    void httpCommonRequest(Json::Value json, const char* endpoint, const Callback& callback, bool needUser);
    // The login, unless a user id is stored.
    void httpLogin(const Callback& callback);
    // Stores the user id of a login reply of status 200; a reply without one
    // keeps the stored id.
    void httpOnLoginHttpRequest(engine::HttpClient* client, engine::HttpResponse* response);
    // The report of a won level (HttpGameData::getLevelRequestJson), sent at
    // once with no reply handler; nothing without a user id.
    void httpLevel(Json::Value json);

    HttpUtil() = default;

private:
    static engine::HttpRequest* makeRequest(const char* endpoint, const Json::Value& json, const Callback& callback);
    static std::string storedUserId();
};
