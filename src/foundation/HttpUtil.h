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

    // Made on first use, kept for the process; it gives the shared HTTP
    // client the game's timeouts, which hold for the rest of the process.
    static HttpUtil* getInstance();

    // With needUser the request carries "user_id"; without, "test": 0. With
    // needUser and no user id yet, the login is sent instead and its reply
    // goes to `callback`: on status 200 (the user id is then stored) the
    // handler sends its request again, which then goes out. A login that
    // fails, or that answers 200 without a usable user id, reaches the
    // handler as a failure (no response), so the handler never sends again
    // on it and no reply can make the game log in over and over.
    void httpCommonRequest(Json::Value json, const char* endpoint, const Callback& callback, bool needUser);
    // A request that carried the user id and is refused with status 403
    // (the server does not know that id: its state was reset) still reaches
    // its handler as the failure it is; the channel then logs in again,
    // sending the save's stocks ("last_data") for a new account to start from, so
    // nothing the player owns is lost. When the server says it took them,
    // the queued records are dropped: they are part of those stocks, and
    // replayed they would count twice. The old user id stays until the new
    // one arrives, so a launch that ends first logs in again next time.
    static constexpr long kUnknownUserStatus = 403;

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
    static Json::Value loginJson();
    static void sendLogin(const Json::Value& json, const Callback& callback);
    void loginAgain(const std::string& refusedUserId);
};
