#pragma once

#include <functional>
#include <string>

#include <json/value.h>

#include "foundation/HttpUtil.h"
#include "engine/Vec2.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Node;
}  // namespace engine

// What the shop, gift and sign-in popups share beyond the screens' own
// parts: their layout, backdrop, click, rewards and prompts, and the checks
// their reply handlers make.
class PopupParts {
public:
    PopupParts() = delete;

    // Popups are built at this scale; their opener grows them to full size.
    static constexpr float kPopInStartScale = 0.1f;

    // A point of the 768 x 1024 layout in design space.
    static engine::Vec2 layout(float x, float y);

    // The popup's black backdrop, scaled so it covers the screen while the
    // popup grows from a tenth of its size.
    static void addDimLayer(engine::Node* popup, float scale);

    static void playClick();

    // A reward of the server's numbering (0 gold, 1 bombs, 2 colour balls,
    // 3 path markers, 4 hearts) added to the player's stocks; any other item
    // grants nothing. The gold and the hearts are saved at once, the item
    // stocks with the caller's next savePropInfo.
    static void grantItem(int itemId, int count);

    // Sends through the request channel with one of the popup's reply
    // handlers. A reply that comes after the popup closed reaches a popup
    // that is off the stage, never a freed one.
    template <class Popup>
    static void send(Popup* popup, const Json::Value& body, const char* endpoint,
                     void (Popup::*handler)(engine::HttpClient*, engine::HttpResponse*), bool needUser)
    {
        const engine::RefPtr<Popup> self(popup);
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
    // The JSON of the request body a reply answers; null when it does not decode.
    static std::string sentBody(const engine::HttpResponse* response);

    // The prompt "提示" with `text` over the popup at z 100.
    static void addTip(engine::Node* popup, const std::string& text, const std::function<void()>& onClose);
    static void addNetworkTip(engine::Node* popup, const std::function<void()>& onClose);
    // A notice centred on the window at z 2: the prompt's back, `text`, and a
    // close button that takes all three away and then runs `onClose`.
    static void addNotice(engine::Node* popup, const std::string& text, const std::function<void()>& onClose);
};
