/*
 * Carries the level map's requests and the popups that follow from them. A click or a watched
 * video takes the map's input away, puts up the waiting overlay and calls send, which hands the
 * reply to a LevelLayer handler while the map lives. The handlers here check the reply, then open
 * a popup or a prompt, and closing that gives the input back. A video's reward is stored in the
 * save before its popup appears, so the collect button only clears the screen. A late callback
 * must test the shared isMapAlive flag before it touches this object.
 */
#include "map/MapPopups.h"

#include <string>

#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "foundation/ScreenParts.h"
#include "foundation/ScreenRequests.h"
#include "foundation/StockCount.h"
#include "foundation/StoredGrant.h"
#include "map/EnterGameLayer.h"
#include "map/HttpLoading.h"
#include "map/LevelHud.h"
#include "map/LevelLayer.h"
#include "overlays/TipLayer.h"
#include "shop/GiftLayer.h"
#include "shop/PopupParts.h"
#include "shop/ShopLayer.h"
#include "shop/SigninLayer.h"
#include "engine/AudioEngine.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"

namespace {

constexpr int kPromptZ = 100;
constexpr int kAdTypeMapOrLevel = 0;
constexpr int kAdTypeMapGoldButton = 2;
// Rewards are numbered 0 gold, 1 bombs, 2 colour balls, 3 path markers, 4 hearts.
constexpr int kRewardGold = 0;
// The upper end of the range isRewardItem accepts. A new reward id needs this raised, and also a
// case in PopupParts::grantItem and a propItem picture of that number.
constexpr int kLastRewardItem = 4;

// The item id and count mean something only when isGranted is true; a refused reward may leave
// either of them half read.
struct VideoReward {
    bool isGranted = false;
    int itemId = -1;
    int count = 0;
};

bool isRewardItem(int itemId)
{
    return itemId >= kRewardGold && itemId <= kLastRewardItem;
}

engine::UserDefault* settings()
{
    return engine::UserDefault::getInstance();
}

// The body's JSON object; null when it does not decode.
Json::Value replyRoot(const engine::HttpResponse* response)
{
    Json::Value root;
    // JSON that parses but is not an object, such as an array, also comes back as null.
    if (!GameJson::parse(HttpGameData::decodeRequestData(response->getResponseData()), root) || !root.isObject()) {
        return Json::Value();
    }
    return root;
}

// Only a JSON true passes: a missing member, the number 1 or the string "true" all give false.
bool isTrue(const Json::Value& root, const char* key)
{
    const Json::Value* value = GameJson::member(root, key);
    return value != nullptr && value->isBool() && value->asBool();
}

// Reads through the response unchecked, so callers rule out a null one first.
bool hasBody(const engine::HttpResponse* response)
{
    return !response->getResponseData()->empty();
}

// Members of another type than the server sends count as missing: no reward.
// Nor is a count no player can have, which is logged.
VideoReward readVideoReward(const Json::Value& root)
{
    VideoReward reward;
    // The order matters: the count is read last, so a bad count is reported only for a reward that
    // was really offered. With bonus_status 1 and item_id 5, isRewardItem stops the chain, count
    // stays 0 and nothing is granted.
    reward.isGranted = GameJson::intOr(root, "bonus_status", 0) == 1 &&
                       GameJson::readInt(root, "item_id", reward.itemId) && isRewardItem(reward.itemId) &&
                       StockCount::read(root, "item_count", "ad_bonus.php", reward.count);
    return reward;
}

void storeVideoCounts(const Json::Value& root)
{
    settings()->setIntegerForKey("userdefault_ad_count_map", GameJson::intOr(root, "map", 0));
    settings()->setIntegerForKey("userdefault_ad_count_shop", GameJson::intOr(root, "shop", 0));
    settings()->flush();
}

}  // namespace

MapPopups::MapPopups(LevelLayer* mapLayer) : map(mapLayer) {}

// The flag outlives this object, because each waiting reply and each popup callback holds its own
// share of it.
MapPopups::~MapPopups()
{
    *isMapAlive = false;
}

void MapPopups::popIn(engine::Node* popup)
{
    map->addChild(popup, LevelLayer::kPopupZ);
    GameUtil::runLayerScaleAction(popup, [] {});
}

void MapPopups::addShopLayer(ShopType type, std::vector<char>* reply)
{
    ShopLayer* shop = ShopLayer::create(type, reply);
    popIn(shop);
    // The shop is still a child of the map when it gives the input back, so it names itself as the
    // popup that is closing; it is removed only after that.
    shop->setCloseShopCB(whileMapLives<>([this, shop] {
        map->restoreInput(shop);
        shop->removeFromParent();
    }));
    shop->setBuyHeartCB(whileMapLives<int>([this](int hearts) { map->refreshAddHeartLabel(hearts); }));
    shop->setBuyGoldCB(whileMapLives<int>([this](int gold) { map->refreshGoldCount(gold); }));
}

// Leaves the map's input as it finds it: the new-player task and the sign-in both arrive here with
// it already off.
void MapPopups::addGift(GiftType type, std::vector<char>* reply)
{
    popIn(GiftLayer::create(type, reply));
}

void MapPopups::addGiftNovice()
{
    // Cleared before the gift opens, so closing a later sign-in does not offer it again unless
    // something sets the flag anew.
    CounterUtility::getInstance()->showNoviceGift = false;
    addGift(GiftTypeNovice, nullptr);
}

void MapPopups::addSignin()
{
    SigninLayer* signin = SigninLayer::create();
    map->setLevelLayerTouchEnabled(false);
    signin->setColseSigninCB(whileMapLives<>([this, signin] { closeSignin(signin); }));
    signin->setSigninCB(whileMapLives<>([this] { map->refreshGoldCount(); }));
    popIn(signin);
}

// The first sign-in of a new player leads into the map's guide, once no
// other popup of the map is up; otherwise the untaken novice gift follows,
// and keeps the map's input off for itself.
void MapPopups::closeSignin(engine::Node* signin)
{
    CounterUtility* save = CounterUtility::getInstance();
    const bool offersNoviceGift = save->showNoviceGift && save->getNoviceGift();
    if (save->getMaxUnlockLevel() == 1) {
        map->restoreInput(signin);
        LevelLayer* guided = map;
        // The sign-in is still on the map here, so it is passed as the closing popup; otherwise
        // the queue would count it as open and hold the guide back. The opener captures the map
        // rather than this object.
        map->openWhenNoPopup([guided] { guided->useNewGuide(); }, signin);
    } else if (offersNoviceGift) {
        addGiftNovice();
    } else {
        map->restoreInput(signin);
    }
    // Comes last, because the calls above still use the node to leave it out of the open-popup
    // check.
    signin->removeFromParent();
}

void MapPopups::httpSignin()
{
    PopupParts::playClick();
    addHttpLoading();
    // The stored bonus table decides the route. Without one, checkBonus is fetched first and its
    // handler goes on to checkList; with one, checkList is sent directly. Only checkList needs a
    // logged-in user.
    if (settings()->getStringForKey("check_bonus", "").empty()) {
        send(HttpEndpoint::checkBonus, Json::Value(Json::objectValue), &LevelLayer::httpOnCheckBonusHttpRequestSigninCB,
             false);
    } else {
        send(HttpEndpoint::checkList, Json::Value(Json::objectValue), &LevelLayer::httpOnCheckListHttpRequestCB, true);
    }
    map->setLevelLayerTouchEnabled(false);
}

void MapPopups::addNewGuideGiftUI()
{
    PopupParts::playClick();
    map->setLevelLayerTouchEnabled(false);
    addHttpLoading();
    send(HttpEndpoint::newUserTask, Json::Value(Json::objectValue), &LevelLayer::httpOnNewuserTaskRequestCB, true);
}

void MapPopups::addHttpLoading()
{
    HttpLoading::scheduleOn(map, waitingOverlay);
}

void MapPopups::removeHttpLoading()
{
    HttpLoading::removeFrom(map, waitingOverlay);
}

// The closure copies the body but keeps only the pointer of the endpoint, so that string must
// outlive the request. The reply is judged in order: map gone, then login in place of an answer,
// then the ordinary handler.
void MapPopups::send(const char* endpoint, const Json::Value& body, ReplyHandler handler, bool needUser,
                     bool isResent)
{
    HttpUtil::getInstance()->httpCommonRequest(
        body, endpoint,
        [this, alive = isMapAlive, endpoint, body, handler, needUser, isResent](engine::HttpClient* client,
                                                                                 engine::HttpResponse* response) {
            // The flag is read before any member, since this object may already be destroyed. The
            // handler pointer tells the video request from the others, and keepVideoRewardOffStage
            // is static, so it needs neither the map nor this object.
            if (!*alive && handler == &LevelLayer::httpOnVideoShowEndRequestCB) {
                keepVideoRewardOffStage(response);
            } else if (!*alive) {
                engine::log("%s: the reply came after the level map had gone; dropped", endpoint);
            } else if (!needUser || !ScreenRequests::isLoginReply(response)) {
                (map->*handler)(client, response);
            } else if (isResent) {
                engine::log("%s: answered by a second login; given up", endpoint);
                failRequest();
            } else {
                HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
                // The same body goes out again, so a video request keeps the record id it was
                // journaled under. The true marks it as the second try, which ends the loop if
                // another login comes back.
                send(endpoint, body, handler, needUser, true);
            }
        },
        needUser);
}

// The input stays off until the player closes the prompt, whose callback restores it.
void MapPopups::failRequest()
{
    removeHttpLoading();
    addNetworkPrompt();
}

// After false the handler has only to return: the overlay is gone, and the input is either back
// already or comes back when the prompt closes.
bool MapPopups::takeReply(const engine::HttpResponse* response)
{
    if (response == nullptr) {
        removeHttpLoading();
        map->restoreInput(nullptr);
        return false;
    }
    if (!ScreenRequests::isAnswered(response)) {
        failRequest();
        return false;
    }
    return true;
}

void MapPopups::addPrompt(const char* text, const std::function<void()>& onClose)
{
    // Created with an empty callback, because the real one captures the prompt itself and can be
    // set only once the prompt exists.
    TipLayer* prompt = TipLayer::create("提示", text, [] {});
    // The prompt is still on the map while its callback runs.
    prompt->setCallBack([this, prompt, onClose] {
        onClose();
        map->restoreInput(prompt);
    });
    map->addChild(prompt, kPromptZ);
}

void MapPopups::addNetworkPrompt()
{
    addPrompt("网络无法连接,请重试!", [] {});
}

void MapPopups::httpOnCheckBonusHttpRequestSigninCB(engine::HttpClient*, engine::HttpResponse* response)
{
    if (!takeReply(response)) {
        return;
    }
    // An empty body must not be stored: check_bonus would still read as empty, and there would be
    // no table for the sign-in to follow. The chain ends here instead.
    if (!hasBody(response)) {
        removeHttpLoading();
        map->restoreInput(nullptr);
        return;
    }
    const std::vector<char>* body = response->getResponseData();
    settings()->setStringForKey("check_bonus", std::string(body->begin(), body->end()));
    settings()->flush();
    // The overlay and the blocked input carry over to this second request; its handler removes the
    // overlay.
    send(HttpEndpoint::checkList, Json::Value(Json::objectValue), &LevelLayer::httpOnCheckListHttpRequestCB, true);
}

void MapPopups::httpOnCheckListHttpRequestCB(engine::HttpClient*, engine::HttpResponse* response)
{
    if (!takeReply(response)) {
        return;
    }
    HttpGameData::parseCheckListData(response->getResponseData());
    addSignin();
    removeHttpLoading();
}

// A reply that does not decode counts as a reward not yet taken: the gift
// screen reads what it can of the same body.
void MapPopups::httpOnNewuserTaskRequestCB(engine::HttpClient*, engine::HttpResponse* response)
{
    if (!takeReply(response)) {
        return;
    }
    if (isTrue(replyRoot(response), "status")) {
        // The reward was taken earlier, so the guide's gift button has no more use and goes when
        // the prompt closes.
        addPrompt("已领取奖励", [this] { map->removeNewGuideUI(); });
    } else {
        addGift(GiftTypeTask, response->getResponseData());
    }
    removeHttpLoading();
}

void MapPopups::videoShowEnd(bool watched)
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    // Sound comes back whether or not the video was watched to the end, and the effects volume
    // follows the player's setting, so a muted game stays muted.
    audio->setEffectsVolume(settings()->getBoolForKey("isSoundOpen", true) ? 1.0f : 0.0f);
    if (!watched) {
        return;
    }
    CounterUtility* save = CounterUtility::getInstance();
    const int purpose = save->getVideoUpPersent();
    // Purpose 3 pays the gold and stops. Purpose 2 pays it and then asks the server for the bonus
    // as well; any other purpose only asks for the bonus.
    if (purpose == 3) {
        grantVideoGold();
        return;
    }
    if (purpose == 2 && grantVideoGold()) {
        // The entry dialog shows its own working copy of the gold, so the grant is added there
        // too: a copy of 500 becomes 800.
        save->setEnterGoldNum(StockCount::add(save->getEnterGoldNum(), kVideoGold));
        map->refreshGoldCount(save->getEnterGoldNum());
    }
    sendVideoBonus();
}

bool MapPopups::grantVideoGold()
{
    CounterUtility* save = CounterUtility::getInstance();
    save->isNotVideoUpPersent();
    // The server hears of this gold only through the queue: what the save
    // cannot take is not granted.
    if (!StoredGrant::store("the video's gold", StoredGrant::Source::Game, [save] {
            save->setCurrentGold(StockCount::add(save->getCurrentGold(), kVideoGold));
        })) {
        return false;
    }
    engine::log("看视频后当前金币为：%d", save->getCurrentGold());
    HttpGameData* queue = HttpGameData::getInstance();
    // Queued only after the save has taken the gold, so the server is not told of a gain the
    // player does not have.
    queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, kVideoGold);
    queue->saveHttpConfirmData();
    return true;
}

// A map off the stage could show no reward, and its waiting overlay would
// keep it alive as the live map: it asks the server nothing. The entry
// dialog takes no touch while the reward is on its way, so its start cannot
// leave the map before the reward is in.
void MapPopups::sendVideoBonus()
{
    if (!map->isRunning()) {
        return;
    }
    map->setLevelLayerTouchEnabled(false);
    if (EnterGameLayer* dialog = openEntryDialog()) {
        dialog->setTouchEnabled(false);
    }
    addHttpLoading();
    Json::Value body(Json::objectValue);
    // A video started from the map's gold button is sent as ad_type 2, any other as 0.
    body["ad_type"] = map->getHud()->isVideoFromMap() ? kAdTypeMapGoldButton : kAdTypeMapOrLevel;
    // A request posted again (its answer lost) is granted once, under its
    // id; journaled first, so a grant whose answer was lost reaches the save
    // at the next start's replay.
    HttpGameData* queue = HttpGameData::getInstance();
    body[HttpGameData::kIdMember] = queue->httpGameNotifyConfirm(HttpGameData::kVideoAction, body["ad_type"].asInt(), 0);
    queue->saveHttpConfirmData();
    send(HttpEndpoint::adBonus, body, &LevelLayer::httpOnVideoShowEndRequestCB, true);
}

void MapPopups::endVideoRequest(const engine::Node* closing)
{
    map->restoreInput(closing);
    if (EnterGameLayer* dialog = openEntryDialog()) {
        dialog->setTouchEnabled(true);
    }
}

void MapPopups::httpOnVideoShowEndRequestCB(engine::HttpClient*, engine::HttpResponse* response)
{
    removeHttpLoading();
    if (response == nullptr) {
        endVideoRequest(nullptr);
        return;
    }
    if (!ScreenRequests::isAnswered(response) || !hasBody(response)) {
        // The request ends when the prompt closes, not before, so the map and the entry dialog
        // stay untouchable behind it.
        addPrompt("网络无法连接,请重试!", [this] { endVideoRequest(nullptr); });
        return;
    }
    const Json::Value root = replyRoot(response);
    const VideoReward reward = readVideoReward(root);
    const std::string reportId = ScreenRequests::sentRecordId(response);
    // The report is settled first, even when the reply grants nothing; swapping the two tests
    // would leave the report of a refused reward in the queue.
    if (!settleVideoReport(response) || !reward.isGranted) {
        endVideoRequest(nullptr);
    } else if (reward.itemId == kRewardGold) {
        GameUtil::statisticsGold();
        addVideoRewardLayer(kRewardGold, reward.count, reportId);
        map->getHud()->showVideosLeft(useMapVideo());
    } else {
        addVideoRewardLayer(reward.itemId, reward.count, reportId);
    }
    storeVideoCounts(root);
}

// The server may have granted the reward by the time the map is gone (its
// scene replaced while the request was out): the save keeps it all the same.
void MapPopups::keepVideoRewardOffStage(const engine::HttpResponse* response)
{
    // Once the map is gone a login reply is not followed by a second request, so it counts as an
    // answer without a reward.
    if (!ScreenRequests::isAnswered(response) || ScreenRequests::isLoginReply(response) || !hasBody(response)) {
        engine::log("ad_bonus.php: the reply came after the level map had gone; nothing was granted");
        settleVideoReport(response);
        return;
    }
    const Json::Value root = replyRoot(response);
    const VideoReward reward = readVideoReward(root);
    if (settleVideoReport(response) && reward.isGranted) {
        engine::log("ad_bonus.php: the reply came after the level map had gone; the reward is kept");
        keepVideoReward(reward.itemId, reward.count, ScreenRequests::sentRecordId(response));
        // Only a gold reward uses up one of the map's videos, the same as when the map is there to
        // show it.
        if (reward.itemId == kRewardGold) {
            useMapVideo();
        }
    }
    storeVideoCounts(root);
}

// No answer leaves the video's report for the replay; any answer settles
// it. False when a replay granted the reward before this answer came.
bool MapPopups::settleVideoReport(const engine::HttpResponse* response)
{
    const std::string id = ScreenRequests::sentRecordId(response);
    // A reply without a record id has nothing to settle and counts as true. Otherwise
    // takeGrantReport decides, which keeps one report from paying twice.
    return response == nullptr || response->getResponseCode() == 0 || id.empty() ||
           HttpGameData::getInstance()->takeGrantReport(id);
}


// With 3 stored, 2 is saved and returned. Not flushed here: both callers go on to
// storeVideoCounts, which flushes the settings.
int MapPopups::useMapVideo()
{
    const int left = settings()->getIntegerForKey("userdefault_ad_count_videonum", 0) - 1;
    settings()->setIntegerForKey("userdefault_ad_count_videonum", left);
    engine::log("剩余次数：%d", left);
    return left;
}

// The server made the grant: nothing is queued for it. The gold is saved
// at once, so a level started or a game closed before the next save keeps it.
bool MapPopups::keepVideoReward(int itemId, int count, const std::string& reportId)
{
    return StoredGrant::store(
        "the video reward", StoredGrant::Source::Server, [itemId, count] { PopupParts::grantItem(itemId, count); },
        {}, reportId);
}

void MapPopups::addVideoRewardLayer(int itemId, int count, const std::string& reportId)
{
    if (!isRewardItem(itemId)) {
        return;
    }
    // Stored before anything is shown, so a game closed with the reward still on screen loses
    // nothing. If the save refuses it, no reward is shown and the input comes back at once.
    if (!keepVideoReward(itemId, count, reportId)) {
        endVideoRequest(nullptr);
        return;
    }
    if (EnterGameLayer* dialog = openEntryDialog()) {
        dialog->addVideoReward(itemId, count);
    }
    engine::Layer* reward = engine::Layer::create();
    PopupParts::addDimLayer(reward, kDimScaleTight);
    reward->addChild(ScreenParts::pictureSprite("videoReward.png", PopupParts::layout(387.25f, 525.0f)));
    // The picture is chosen by id: 2, the colour balls, shows propItem2.png.
    reward->addChild(ScreenParts::frameSprite("propItem" + std::to_string(itemId) + ".png",
                                              PopupParts::layout(383.5f, 542.25f)));
    reward->addChild(ScreenParts::fontLabel("buyprices.fnt", "×" + std::to_string(count),
                                            PopupParts::layout(385.5f, 490.75f)));
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    menu->addChild(ScreenParts::pictureButton(
        "collect.png", "collect1.png", [this](engine::Ref* sender) { getVideoRewardCB(sender); },
        PopupParts::layout(386.25f, 387.0f)));
    reward->addChild(menu);
    popIn(reward);
}

void MapPopups::getVideoRewardCB(engine::Ref* sender)
{
    PopupParts::playClick();
    auto* item = dynamic_cast<engine::Node*>(sender);
    // Climbs from the button to its menu to the reward layer, the nesting addVideoRewardLayer
    // builds. With another sender nothing is removed, but the input and labels are still
    // refreshed.
    engine::Node* menu = item != nullptr ? item->getParent() : nullptr;
    if (engine::Node* reward = menu != nullptr ? menu->getParent() : nullptr) {
        reward->removeFromParent();
    }
    // Called after the reward has left the map, so no closing popup has to be named.
    endVideoRequest(nullptr);
    map->refreshAddHeartLabel();
    map->refreshGoldCount(shownGold());
}

// Looks only at the map's direct children and returns the first match, or null when no entry
// dialog is open.
EnterGameLayer* MapPopups::openEntryDialog() const
{
    for (engine::Node* child : map->getChildren()) {
        if (auto* dialog = dynamic_cast<EnterGameLayer*>(child)) {
            return dialog;
        }
    }
    return nullptr;
}

int MapPopups::shownGold() const
{
    CounterUtility* save = CounterUtility::getInstance();
    return openEntryDialog() != nullptr ? save->getEnterGoldNum() : save->getCurrentGold();
}
