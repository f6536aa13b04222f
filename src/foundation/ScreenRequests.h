#pragma once

#include <string>

#include <json/value.h>

#include "foundation/HttpUtil.h"
#include "engine/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// How a screen sends to the game server and reads what comes back.
class ScreenRequests {
public:
    ScreenRequests() = delete;

    // Sends through the request channel with one of the screen's reply
    // handlers. A reply that comes after the screen closed reaches a screen
    // that is off the stage, never a freed one.
    template <class Screen>
    static void send(Screen* screen, const Json::Value& body, const char* endpoint,
                     void (Screen::*handler)(engine::HttpClient*, engine::HttpResponse*), bool needUser)
    {
        const engine::RefPtr<Screen> self(screen);
        HttpUtil::getInstance()->httpCommonRequest(
            body, endpoint,
            [self, handler](engine::HttpClient* client, engine::HttpResponse* response) {
                (self.get()->*handler)(client, response);
            },
            needUser);
    }

    // An answer with status 200.
    static bool isAnswered(const engine::HttpResponse* response);
    // A 200 that answers the login the channel sent in place of the request.
    static bool isLoginReply(const engine::HttpResponse* response);
    // The JSON of the request body a reply answers; empty when it does not decode.
    static std::string sentBody(const engine::HttpResponse* response);
    // The record id that request carried; "" without one.
    static std::string sentRecordId(const engine::HttpResponse* response);
};
