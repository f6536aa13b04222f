#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "shop/GiftType.h"
#include "shop/ShopType.h"

class EnterGameLayer;
class HttpLoading;
class LevelLayer;

namespace engine {
class HttpClient;
class HttpResponse;
class Node;
class Ref;
}  // namespace engine

// The popups the level map opens itself and the server requests some of
// them wait for: the heart shop, the gift screens, the sign-in, the
// new-player task reward and the reward of a rewarded video. The map's
// input is off while one is open or a request is on its way; whatever
// closes it gives the input back, unless another popup is still open. The
// map layer owns it; replies reach it through the map's handlers.
class MapPopups {
public:
    // What a video watched for the gold of a prompt pays.
    static constexpr int kVideoGold = 300;

    explicit MapPopups(LevelLayer* map);
    ~MapPopups();
    MapPopups(const MapPopups&) = delete;
    MapPopups& operator=(const MapPopups&) = delete;

    void addShopLayer(ShopType type, std::vector<char>* reply);
    void addGift(GiftType type, std::vector<char>* reply);
    void addGiftNovice();
    void addSignin();
    void httpSignin();
    void addNewGuideGiftUI();
    void videoShowEnd(bool watched);
    // Ids 0 gold, 1 bombs, 2 colour balls, 3 path markers, 4 hearts; any
    // other id grants and shows nothing. `reportId` names the journaled
    // report the reward answers.
    void addVideoRewardLayer(int itemId, int count, const std::string& reportId = "");
    void getVideoRewardCB(engine::Ref* sender);

    void addHttpLoading();
    void removeHttpLoading();
    HttpLoading* getWaitingOverlay() const { return waitingOverlay; }

    void httpOnNewuserTaskRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnCheckBonusHttpRequestSigninCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnCheckListHttpRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnVideoShowEndRequestCB(engine::HttpClient* client, engine::HttpResponse* response);

private:
    using ReplyHandler = void (LevelLayer::*)(engine::HttpClient*, engine::HttpResponse*);

    // The reply goes to the map's handler while the map lives. A reply
    // that is the login the channel sent in place of a request is
    // answered by sending the request once more; a second login in its
    // place counts as a failed request, so no reply can make the map log in
    // over and over.
    void send(const char* endpoint, const Json::Value& body, ReplyHandler handler, bool needUser,
              bool isResent = false);
    void failRequest();
    // The first checks of every reply: no response gives the input back,
    // another status than 200 shows the network prompt. True when there is
    // a reply of status 200 to read.
    bool takeReply(const engine::HttpResponse* response);
    void addPrompt(const char* text, const std::function<void()>& onClose);
    void addNetworkPrompt();
    void closeSignin(engine::Node* signin);
    // Purposes 2 and 3: the gold goes to the save at once and is queued for
    // the server.
    // False, granting nothing, when the gold could not be stored.
    bool grantVideoGold();
    void sendVideoBonus();
    // The reward's request has its answer: the map's and the entry dialog's
    // input come back.
    void endVideoRequest(const engine::Node* closing);
    static void keepVideoRewardOffStage(const engine::HttpResponse* response);
    // Stored with the mark that the grant of the report `reportId` is
    // taken. False, granting nothing, when the reward could not be stored.
    static bool keepVideoReward(int itemId, int count, const std::string& reportId);
    // Takes the video's report out of the queue unless no answer came;
    // false when a replay granted the reward before this answer.
    static bool settleVideoReport(const engine::HttpResponse* response);
    // The map videos left, after one more was used.
    static int useMapVideo();
    // A popup's callback that reaches the map: a reply that comes after the
    // map has gone may still call it, and then it does nothing.
    template <class... Args, class Call>
    std::function<void(Args...)> whileMapLives(Call call) const
    {
        return [alive = isMapAlive, call](Args... args) {
            if (*alive) {
                call(args...);
            }
        };
    }
    void popIn(engine::Node* popup);
    EnterGameLayer* openEntryDialog() const;
    // The gold the HUD shows: the entry dialog's working copy while it is open.
    int shownGold() const;

    LevelLayer* map;
    HttpLoading* waitingOverlay = nullptr;
    // Cleared when the map goes: a reply that comes later has nothing to
    // show and is dropped, but for the grant of a video reward, which is
    // kept. A request does not keep the map alive, so the map's
    // live-instance pointer never names a map that has left.
    std::shared_ptr<bool> isMapAlive = std::make_shared<bool>(true);
};
