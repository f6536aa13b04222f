#pragma once

#include <functional>
#include <string>

#include <json/value.h>

#include "shop/SigninType.h"
#include "engine/Layer.h"

class HttpLoading;

namespace engine {
class HttpClient;
class HttpResponse;
class Menu;
class MenuItemSprite;
}  // namespace engine

// The seven-day sign-in popup of the level map: seven day tiles with their
// rewards and states, and one button at a time, to sign today in or, once
// today is signed, to re-sign a missed day for gold. The server keeps the
// cycle; the day rewards and the re-sign price are its stored
// "check_bonus" reply.
class SigninLayer : public engine::Layer {
public:
    using Callback = std::function<void()>;

    static constexpr int kDays = 7;

    static SigninLayer* create();
    bool init() override;

    virtual Callback getColseSigninCB() const { return ColseSigninCB; }
    virtual void setColseSigninCB(const Callback& callback) { ColseSigninCB = callback; }
    virtual Callback getSigninCB() const { return SigninCB; }
    virtual void setSigninCB(const Callback& callback) { SigninCB = callback; }

    void initSignin();
    void addUI();
    void addDayItem(int day, SigninType state);
    void close();
    void signin();
    void catchSignin();
    void giveSignin(int day);
    void addGoldNotEnoughLayer();
    // The overlay goes and the menu comes back.
    void addHttpLoading();
    void removeHttpLoading();
    void httpOnSigninRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnCatchSigninRequestCB(engine::HttpClient* client, engine::HttpResponse* response);

    SigninType getDayState(int day) const { return dayState[day]; }
    int getToday() const { return today; }
    int getRecheckCost() const { return recheckCost; }
    engine::MenuItemSprite* getSignButton() const { return signButton; }
    engine::MenuItemSprite* getResignButton() const { return resignButton; }
    engine::Menu* getSigninMenu() const { return signinMenu; }
    HttpLoading* getWaitingOverlay() const { return waitingOverlay; }

    SigninLayer() = default;

protected:
    ~SigninLayer() override = default;

private:
    using ReplyHandler = void (SigninLayer::*)(engine::HttpClient*, engine::HttpResponse*);

    // Days the arrays hold; a stored day outside them names no tile.
    static bool isDay(int day) { return day >= 0 && day < kDays; }
    const Json::Value& dayReward(int day) const;
    int rewardType(int day) const;
    void send(const char* endpoint, ReplyHandler handler);
    // Overlay scheduled and menu off, then the request.
    void request(const char* endpoint, ReplyHandler handler);
    // The common start of both reply handlers. A login reply sends the
    // request again and keeps the menu off, so no second request can start
    // while the first is still on its way. Otherwise the overlay goes and
    // the menu comes back; true when there is a response to read.
    bool takeReply(engine::HttpClient* client, engine::HttpResponse* response, const char* endpoint,
                   ReplyHandler handler);
    // A 200 whose "check_status" is true; otherwise the tip for a network
    // failure or `refusal`, whose closing gives the menu back.
    bool isDaySigned(const engine::HttpResponse* response, const char* refusal);
    void markSigned(int day);
    // Takes the sign-in's report out of the queue unless no answer came;
    // false when a replay granted the day before this answer.
    bool settleSigninReport(const engine::HttpResponse* response);
    // The day's stored mark and reward, less `cost` gold, stored as one with
    // the mark that the grant of the sign-in's report `reportId` is taken;
    // then its mark and state shown and the owner's callback. False, showing
    // nothing, when they could not be stored.
    bool signDay(int day, int cost, const std::string& reportId);
    // The day the server says it signed, else `assumedDay`. The server signs
    // by its own calendar: when its today is not the one shown (the day
    // turned while the popup was open), the save takes the server's days and
    // the popup shows them before the signed day is rewarded.
    int followServer(const engine::HttpResponse* response, int assumedDay);
    int firstMissedDay() const;
    void showResignWhenMissed();
    void enableMenu();

    Callback ColseSigninCB;
    Callback SigninCB;
    Json::Value checkBonusData;
    std::string signinId;
    int rewardCount[kDays] = {};
    int recheckCost = 0;
    SigninType dayState[kDays] = {};
    int today = 0;
    engine::MenuItemSprite* signButton = nullptr;
    engine::MenuItemSprite* resignButton = nullptr;
    engine::Menu* signinMenu = nullptr;
    HttpLoading* waitingOverlay = nullptr;
};
