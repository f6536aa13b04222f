#pragma once

#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "FoundationWorld.h"

// A foundation world whose requests go to a server on 127.0.0.1, with a
// reply handler that keeps the login protocol as the screens do.
class ChannelWorld : public FoundationWorld {
protected:
    // What one call of the reply handler saw.
    struct Reply {
        bool hasResponse = false;
        long status = 0;
        std::string tag;
        std::string body;  // decoded
        std::vector<char> rawBody;
    };

    void SetUp() override;

    // Sends through HttpUtil; a 200 of the login made instead makes the
    // handler store the user id and send the same request again.
    void send(const Json::Value& members, const char* endpoint, bool needUser);
    // Main-loop frames until the condition holds; false after 5 s.
    static bool runUntil(const std::function<bool()>& condition);
    // Frames for a while, for checks that nothing arrives.
    static void runFor(int milliseconds);
    bool waitForReplies(std::size_t count);

    std::vector<Reply> replies;
    // Off: the handler only records the login's reply and sends nothing again.
    bool resendsAfterLogin = true;
};

Json::Value parsedJson(const std::string& text);
