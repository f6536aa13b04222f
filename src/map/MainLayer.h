#pragma once

#include <json/value.h>

#include "map/MessageCenterUIDelegate.h"
#include "engine/Layer.h"

class AAObject;
class HttpLoading;

namespace engine {
class EventListenerTouchOneByOne;
class HttpClient;
class HttpResponse;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// The main menu: title, start button and a settings panel with the sound
// and music toggles and the customer-service picture. Building it creates
// the foundation services and runs the start-up exchange with the server,
// one request after the other, while the menu is disabled.
class MainLayer : public engine::Layer, public MessageCenterUIDelegate {
public:
    // The replies of the start-up exchange when every request is sent.
    static constexpr int kChainReplies = 7;

    static MainLayer* create();
    bool init() override;

    void start();
    void settingItemCB(engine::Ref* sender);
    void soundItemCB(engine::Ref* sender);
    void musicItemCB(engine::Ref* sender);
    void actorCB(engine::Ref* sender);

    virtual bool getIsSettingState() const { return IsSettingState; }
    virtual void setIsSettingState(bool open);

    void addHttpLoading();
    // Also gives the menu back.
    void removeHttpLoading();

    // The start-up exchange: login starts it, each handler sends the next
    // request.
    void login();
    void httpOnGetPriceHttpRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnVoideCountRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnMapUpdateRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnCheckBonusHttpRequestSigninCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnCheckListHttpRequestSigninCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnConfirmNotifyRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnConfirmDataRequestCB(engine::HttpClient* client, engine::HttpResponse* response);

    int getPendingReplies() const { return pendingReplies; }
    HttpLoading* getWaitingOverlay() const { return waitingOverlay; }
    engine::Menu* getMainMenu() const { return mainMenu; }

    MainLayer() = default;

protected:
    ~MainLayer() override;

private:
    using ReplyHandler = void (MainLayer::*)(engine::HttpClient*, engine::HttpResponse*);

    bool onMenuTouchBegan();
    void onMenuTouchEnded();
    void addTouchListener();
    void addBack();
    void addMenu();
    void addAni();
    void addKefu();
    AAObject* playSettingAnimation(const char* file);
    void toggleFlag(const char* key, void (*applyVolume)(float), engine::Sprite* offMark);

    void send(const Json::Value& body, const char* endpoint, ReplyHandler handler, bool needUser);
    void sendItemGame();
    void sendCheckBonus();
    // Steps 1 and 4: the reply kept as it came under `key`. True when the
    // chain goes on; after a login the request has been sent again instead.
    bool keepReplyBody(engine::HttpClient* client, engine::HttpResponse* response, const char* key,
                       void (MainLayer::*resend)());
    // A login reply in place of a request: stores the user id; true when the
    // request may go once more.
    bool acceptLoginReply(engine::HttpClient* client, engine::HttpResponse* response);
    void applyMapList(engine::HttpResponse* response);
    static bool hasDataToSend(const Json::Value& records);
    void sendDataQueue(const Json::Value& records);
    void endChainIfDone();

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    bool IsSettingState = false;
    engine::MenuItem* settingItem = nullptr;
    engine::MenuItem* soundItem = nullptr;
    engine::Sprite* soundOffMark = nullptr;
    engine::MenuItem* musicItem = nullptr;
    engine::Sprite* musicOffMark = nullptr;
    engine::MenuItem* actorItem = nullptr;
    AAObject* interfaceAnimation = nullptr;
    AAObject* interface2Animation = nullptr;
    AAObject* settingOpenAnimation = nullptr;
    AAObject* settingCloseAnimation = nullptr;
    engine::Menu* mainMenu = nullptr;
    int pendingReplies = kChainReplies;
    HttpLoading* waitingOverlay = nullptr;
    // The channel logs in at most once per chain: a second login reply ends it.
    bool hasLoggedIn = false;
};
