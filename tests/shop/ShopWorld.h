#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "ChannelWorld.h"
#include "LocalGameServer.h"
#include "RecordingMap.h"

namespace engine {
class HttpResponse;
class Node;
}  // namespace engine

// The shop, gift and sign-in popups on a phone-shaped headless stage over a
// level map that records its calls, with the generated resource tree, the
// purchase schedule, the desktop Java stand-in for billing, and the game's
// own server in this process on 127.0.0.1.
class ShopWorld : public ChannelWorld {
protected:
    static constexpr std::int64_t kServerFirstDay = 19000;

    void SetUp() override;
    void TearDown() override;

    // A popup added to the map at z 5 and held by the test.
    template <class Popup>
    engine::RefPtr<Popup> show(Popup* popup)
    {
        // Only what the popup asks of the map counts.
        map->calls.clear();
        map->addChild(popup, 5);
        popup->setScale(1.0f);
        return engine::RefPtr<Popup>(popup);
    }

    // Frames of 1/60 s for that long.
    static void runSeconds(float seconds);
    // Frames until the popup has no request on its way: its waiting overlay
    // is neither pending nor shown. False after 5 s.
    static bool settle(engine::Node* popup);
    // Sends to the game server as a player of this save would and returns the
    // last reply's raw body (after a login, the request's own).
    std::vector<char> serverReply(const Json::Value& members, const char* endpoint);
    // The sqlite3 tool's rows on the server's state file, "|" between columns.
    std::vector<std::string> serverRows(const std::string& sql) const;
    // The change queue's notify records as compact JSON, "null" without any.
    static std::string queuedNotify();
    // What the encrypted queue file holds, read back with OpenSSL and zlib.
    std::string savedQueue() const { return queueFileText(); }

    // A touch that begins and ends on the node's position.
    static void tap(const engine::Node* node);

    // Scene lookups under a node, in tree order.
    static std::vector<std::string> labelTexts(const engine::Node* node, const std::string& font);
    static bool showsText(const engine::Node* node, const std::string& text);
    // The frame name of each sprite, or the file name of a whole picture.
    static std::vector<std::string> pictureNames(const engine::Node* node);
    static int countPicture(const engine::Node* node, const std::string& name);

    // A reply made here for a handler: the tag and the body of the request
    // it answers, its status and its encoded body.
    static engine::RefPtr<engine::HttpResponse> reply(const char* tag, long status, const Json::Value& body,
                                                      const Json::Value& sent = Json::Value(Json::objectValue));

    RecordingMap* map = nullptr;
    std::unique_ptr<LocalGameServer> server;
    std::int64_t serverDay = kServerFirstDay;

private:
    std::string savedRoot_;
    std::vector<std::string> savedSearchPaths_;
};
