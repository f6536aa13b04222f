#pragma once

#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "shop/GiftType.h"
#include "engine/Layer.h"
#include "engine/Vec2.h"

class AAObject;
class HttpLoading;
class LevelLayer;

namespace engine {
class HttpClient;
class HttpResponse;
class Menu;
class MenuItemSprite;
}  // namespace engine

// The level map's gift popup: the novice gift, which the server hands out
// once; the gift pack, granted on the spot and then reported to the server;
// and the new-player task reward, which grants the "bonus" list of the
// server's task reply. A received gift ends in the reward animation of
// hearts and coins flying to the map's HUD, which closes the popup.
class GiftLayer : public engine::Layer {
public:
    static constexpr int kBonusSlots = 6;
    // The task reward is open from this highest unlocked level on.
    static constexpr int kTaskRewardLevel = 9;

    // `reply` is the body of the server's task reply for the task reward,
    // null for the other gifts.
    static GiftLayer* create(GiftType type, std::vector<char>* reply);
    using engine::Layer::init;
    bool init(GiftType type, std::vector<char>* reply);

    void close(engine::Ref* sender);
    void httpBuy(engine::Ref* sender, GiftType type);
    void buy(engine::Ref* sender, GiftType type);
    void buySuccessAni();
    void addHttpLoading();
    void removeHttpLoading();
    void httpOnNewgiftIsgetRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnNewgiftGetRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnGiftGetRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnNewusertaskCompleteRequestCB(engine::HttpClient* client, engine::HttpResponse* response);

    engine::Menu* getGiftMenu() const { return giftMenu; }
    engine::MenuItemSprite* getReceiveButton() const { return receiveButton; }
    HttpLoading* getWaitingOverlay() const { return waitingOverlay; }
    std::size_t getRunningAnimationCount() const { return runningAnimations.size(); }

    GiftLayer() = default;

protected:
    // Frees every animation still running: the popup may close before the
    // coins and the opening burst have played out.
    ~GiftLayer() override;

private:
    using ReplyHandler = void (GiftLayer::*)(engine::HttpClient*, engine::HttpResponse*);

    void addPanel(GiftType type);
    // The "bonus" list's icons and counts in the task reward's slots, moved by
    // `offset` (layout units) with the panel.
    void addBonusSlots(const engine::Vec2& offset);
    // Grants every entry of the "bonus" list: the task reply's, or the novice
    // gift's and the gift pack's own contents.
    void grantBonusList();
    void send(const char* endpoint, const Json::Value& body, ReplyHandler handler);
    // A login reply in place of the request: stores the user and sends the
    // request again; true when it was one.
    bool resendAfterLogin(engine::HttpClient* client, engine::HttpResponse* response, const char* endpoint,
                          const Json::Value& body, ReplyHandler handler);
    Json::Value giftPackBody() const;
    void enableMenu();
    void grantNoviceGift();
    void grantGiftPack();
    void grantTaskReward();
    void takeDownNoviceGiftButton();
    LevelLayer* levelMap() const;
    void flyToHud(const std::string& frame, float startOffsetSign, const engine::Vec2& target, float delay,
                  const std::function<void()>& onLanded);
    void playOnce(const std::string& file, const engine::Vec2& position, const std::function<void()>& onFinished);

    Json::Value bonusData;
    int giftId = 0;
    // The id of the gift pack's report in the confirmation queue.
    std::string giftReportId;
    engine::Menu* giftMenu = nullptr;
    engine::MenuItemSprite* receiveButton = nullptr;
    HttpLoading* waitingOverlay = nullptr;
    std::vector<AAObject*> runningAnimations;
    // The gift pack is granted on the first tap only; its report follows.
    bool isGiftPackGranted = false;
};
