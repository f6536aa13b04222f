/*
 * Sends requests through HttpUtil and turns each callback into a Reply in replies, while the
 * waiting helpers run frames until a condition on that shared list, or on the clock, holds.
 */
#include "ChannelWorld.h"

#include <chrono>
#include <thread>

#include "foundation/GameJson.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

void ChannelWorld::SetUp()
{
    FoundationWorld::SetUp();
    engine::Log::setEchoToStderr(false);
}

void ChannelWorld::send(const Json::Value& members, const char* endpoint, bool needUser)
{
    // The handler can run after send has returned, so it captures a copy of the name instead of
    // the caller's pointer.
    const std::string name = endpoint;
    HttpUtil::getInstance()->httpCommonRequest(
        members, endpoint,
        [this, members, name, needUser](engine::HttpClient* client, engine::HttpResponse* response) {
            Reply reply;
            if (response != nullptr) {
                reply.hasResponse = true;
                reply.status = response->getResponseCode();
                reply.tag = response->getHttpRequest()->getTag();
                reply.body = HttpGameData::decodeRequestData(response->getResponseData());
                reply.rawBody = *response->getResponseData();
            }
            // A login is recorded too, so one send can add two replies: the login's first, then
            // that of the repeated request.
            replies.push_back(reply);
            if (reply.status == 200 && reply.tag == "login.php" && resendsAfterLogin) {
                HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
                send(members, name.c_str(), needUser);
            }
        },
        needUser);
}

bool ChannelWorld::runUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the first frame, so one that already holds runs none.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ChannelWorld::runFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The result is dropped: runUntil's own limit of 5 s also ends this wait.
    runUntil([end] { return std::chrono::steady_clock::now() > end; });
}

bool ChannelWorld::waitForReplies(std::size_t count)
{
    return runUntil([this, count] { return replies.size() >= count; });
}

Json::Value parsedJson(const std::string& text)
{
    Json::Value value;
    GameJson::parse(text, value);
    return value;
}
