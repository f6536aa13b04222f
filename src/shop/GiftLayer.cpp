/*
 * Shows one gift, claims it and plays the reward animation. init fills bonusData, from the reply
 * or a fixed list, before addPanel draws it, so the slots shown and the items granted come from
 * the same list. The novice gift and the task reward start in httpBuy and are granted after the
 * server's reply; the gift pack is granted in buy first and then reported through httpBuy. While a
 * request is out, giftMenu is disabled and an overlay is up. A successful grant leads to
 * buySuccessAni, whose last heart closes the popup.
 */
#include "shop/GiftLayer.h"

#include <algorithm>

#include "foundation/CounterUtility.h"
#include "foundation/DiskFullNotice.h"
#include "foundation/GameConstants.h"
#include "foundation/GameJson.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpUtil.h"
#include "foundation/ScreenRequests.h"
#include "foundation/StockCount.h"
#include "foundation/StoredGrant.h"
#include "foundation/WinResolutionUtil.h"
#include "map/HttpLoading.h"
#include "map/LevelHud.h"
#include "map/LevelLayer.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ScreenParts.h"
#include "shop/PopupParts.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

constexpr int kFlyingPairs = 3;
// The action of a gift pack report in the queue and on the server.
constexpr int kGiftPackAction = 1;
constexpr float kFlightDelayStep = 0.2f;
constexpr float kFlightSeconds = 0.8f;
constexpr float kCurveBend = 50.0f;

// Indexed by the entry's place in the bonus list, not by its item type. The lower row fills from
// the middle: slot 3 is the centre, 4 the left, 5 the right. The label table must keep the same
// order, or a count lands under another item's icon.
const engine::Vec2 kBonusIconPositions[GiftLayer::kBonusSlots] = {
    {247.5f, 557.25f}, {380.5f, 557.25f}, {509.75f, 556.25f},
    {380.5f, 388.75f}, {247.5f, 388.75f}, {509.75f, 388.75f},
};
const engine::Vec2 kBonusLabelPositions[GiftLayer::kBonusSlots] = {
    {241.75f, 493.25f}, {375.25f, 493.25f}, {508.25f, 493.25f},
    {375.5f, 331.0f},   {241.75f, 331.0f},  {508.25f, 331.0f},
};

// What the novice gift and the gift pack hold, as the task reply lists its
// rewards (item type 0 gold, 1 bombs, 3 path markers, 4 hearts) and in the
// order they are granted: the popup shows and grants the same list.
const char* const kNoviceGiftBonus =
    R"([{"item_type": 1, "item_count": 2}, {"item_type": 0, "item_count": 108},
        {"item_type": 4, "item_count": 5}])";
const char* const kGiftPackBonus =
    R"([{"item_type": 1, "item_count": 5}, {"item_type": 3, "item_count": 5},
        {"item_type": 0, "item_count": 666}, {"item_type": 4, "item_count": 10}])";
// The slots are the task reward's, moved with each panel.
const engine::Vec2 kTaskPanel{390.75f, 616.5f};

// One popup's layout, in layout units. The bonus slots shift by panel minus kTaskPanel: for the
// gift pack that is (-0.75, -36.75), which moves slot 0's icon from (247.5, 557.25) to (246.75,
// 520.5).
struct Panel {
    GiftType type;
    const char* picture;
    engine::Vec2 panel;
    engine::Vec2 receive;
    engine::Vec2 close;
};

const Panel kPanels[] = {
    {GiftTypeNovice, "Novice_gift.png", {378.25f, 623.75f}, {381.75f, 292.5f}, {567.75f, 750.75f}},
    {GiftTypePack, "buyshopback.png", {390.0f, 579.75f}, {381.75f, 180.0f}, {670.0f, 860.25f}},
    {GiftTypeTask, "novice_taskr_back.png", {390.75f, 616.5f}, {381.75f, 257.5f}, {567.75f, 750.75f}},
};

engine::Vec2 layoutPoint(const engine::Vec2& point)
{
    return WinResolutionUtil::getPositionFromWin(point);
}

engine::Vec2 hudPoint(float x, float y)
{
    return WinResolutionUtil::getPositionWithRelative(PopupParts::layout(x, y), WinResolutionUtil::kAnchorTop);
}

}  // namespace

GiftLayer* GiftLayer::create(GiftType type, std::vector<char>* reply)
{
    return engine::createAndInit<GiftLayer>(type, reply);
}

// The list holds only animations still playing: playOnce's finish handler takes each one off
// before discarding it, so none is discarded twice.
GiftLayer::~GiftLayer()
{
    for (AAObject* animation : runningAnimations) {
        ScreenAnimation::discard(animation);
    }
}

bool GiftLayer::init(GiftType type, std::vector<char>* reply)
{
    if (!Layer::init()) {
        return false;
    }
    if (reply != nullptr) {
        GameJson::parse(HttpGameData::decodeRequestData(reply), bonusData);
    }
    // Indexing bonusData creates the member when no reply was parsed, so a fixed list is later
    // read the same way as the server's.
    if (type == GiftTypeNovice) {
        GameJson::parse(kNoviceGiftBonus, bonusData["bonus"]);
    } else if (type == GiftTypePack) {
        GameJson::parse(kGiftPackBonus, bonusData["bonus"]);
    }
    PopupParts::addDimLayer(this, kDimScaleWide);
    addPanel(type);
    setScale(PopupParts::kPopInStartScale);
    return true;
}

void GiftLayer::addPanel(GiftType type)
{
    giftMenu = engine::Menu::create();
    giftMenu->setPosition(engine::Vec2::ZERO);
    for (const Panel& panel : kPanels) {
        if (panel.type != type) {
            continue;
        }
        addChild(ScreenParts::pictureSprite(panel.picture, layoutPoint(panel.panel)));
        addBonusSlots(panel.panel - kTaskPanel);
        // The gift pack is granted on the tap and reported afterwards, so its button goes straight
        // to buy; the other two need the server's word first.
        const bool asksServerFirst = type != GiftTypePack;
        receiveButton = ScreenParts::pictureButton(
            "receive.png", "receive1.png",
            [this, type, asksServerFirst](engine::Ref* sender) {
                asksServerFirst ? httpBuy(sender, type) : buy(sender, type);
            },
            layoutPoint(panel.receive));
        giftMenu->addChild(receiveButton);
        giftMenu->addChild(ScreenParts::frameButton("shopclose.png", "shopclose2.png",
                                                    [this](engine::Ref* sender) { close(sender); },
                                                    layoutPoint(panel.close)));
    }
    addChild(giftMenu);
    // Below the unlock level the reward can be seen but not taken: a player at level 8 gets the
    // grey button, one at 9 the live one.
    if (type == GiftTypeTask) {
        receiveButton->setDisabledImage(ScreenParts::greyPicture(engine::Sprite::create("receive.png")));
        receiveButton->setEnabled(CounterUtility::getInstance()->getMaxUnlockLevel() >= kTaskRewardLevel);
    }
}

void GiftLayer::addBonusSlots(const engine::Vec2& offset)
{
    const Json::Value* bonus = GameJson::member(bonusData, "bonus");
    // Reading a const Json array past its end yields a null value, so a list of three fills three
    // slots and the rest are skipped. A missing or non-array member draws none.
    for (int slot = 0; bonus != nullptr && bonus->isArray() && slot < kBonusSlots; ++slot) {
        const Json::Value& entry = (*bonus)[slot];
        if (entry.isNull()) {
            continue;
        }
        const int type = GameJson::intOr(entry, "item_type", -1);
        addChild(ScreenParts::frameSprite("propItem" + std::to_string(type) + ".png",
                                          layoutPoint(kBonusIconPositions[slot] + offset)));
        engine::Label* count = ScreenParts::fontLabel(
            "buyprices.fnt", "×" + std::to_string(StockCount::readOrZero(entry, "item_count", "newusertask.php")),
            layoutPoint(kBonusLabelPositions[slot] + offset));
        count->setAlignment(engine::TextHAlignment::LEFT);
        addChild(count);
    }
}

// Null when the popup has no parent or its parent is not the level map, so callers test the
// result.
LevelLayer* GiftLayer::levelMap() const
{
    return dynamic_cast<LevelLayer*>(getParent());
}

void GiftLayer::close(engine::Ref* sender)
{
    if (sender != nullptr) {
        PopupParts::playClick();
    }
    // The map is found through the parent, so its touches are restored before the removal. The
    // removal may drop the last reference to the popup and therefore stays last.
    if (LevelLayer* map = levelMap()) {
        map->setLevelLayerTouchEnabled(true);
    }
    removeFromParentAndCleanup(true);
}

// giftMenu is null once buySuccessAni has cleared the popup.
void GiftLayer::enableMenu()
{
    if (giftMenu != nullptr) {
        giftMenu->setEnabled(true);
    }
}

void GiftLayer::addHttpLoading()
{
    HttpLoading::scheduleOn(this, waitingOverlay);
}

void GiftLayer::removeHttpLoading()
{
    HttpLoading::removeFrom(this, waitingOverlay);
}

void GiftLayer::send(const char* endpoint, const Json::Value& body, ReplyHandler handler)
{
    ScreenRequests::send(this, body, endpoint, handler, true);
}

// Callers test this before unlocking anything and return on true, so the menu stays disabled and
// the overlay up until the repeated request is answered. They pass the same endpoint and body as
// the first time.
bool GiftLayer::resendAfterLogin(engine::HttpClient* client, engine::HttpResponse* response, const char* endpoint,
                                 const Json::Value& body, ReplyHandler handler)
{
    if (!ScreenRequests::isLoginReply(response)) {
        return false;
    }
    HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
    send(endpoint, body, handler);
    return true;
}

// Built from members that a login does not change, so the first send and a resend carry the same
// report id.
Json::Value GiftLayer::giftPackBody() const
{
    Json::Value body(Json::objectValue);
    body["gift_id"] = giftId;
    body[HttpGameData::kIdMember] = giftReportId;
    return body;
}

// Locks the buttons and sends the gift's request: a question whether the novice gift was taken
// before, the report of a gift pack already granted, or the task's completion. It needs giftMenu,
// so it cannot follow buySuccessAni.
void GiftLayer::httpBuy(engine::Ref* /*sender*/, GiftType type)
{
    giftMenu->setEnabled(false);
    addHttpLoading();
    switch (type) {
    case GiftTypeNovice:
        send(HttpEndpoint::newUserGiftIsGet, Json::Value(Json::objectValue), &GiftLayer::httpOnNewgiftIsgetRequestCB);
        break;
    case GiftTypePack:
        send(HttpEndpoint::giftBuy, giftPackBody(), &GiftLayer::httpOnGiftGetRequestCB);
        break;
    case GiftTypeTask:
        send(HttpEndpoint::newUserTaskComplete, Json::Value(Json::objectValue),
             &GiftLayer::httpOnNewusertaskCompleteRequestCB);
        break;
    }
}

// For the novice gift and the task this runs from a reply, with a null sender, so the click sounds
// then and not at the tap. The novice gift still needs a second request to claim it; the other two
// are granted here.
void GiftLayer::buy(engine::Ref* /*sender*/, GiftType type)
{
    PopupParts::playClick();
    switch (type) {
    case GiftTypeNovice:
        giftMenu->setEnabled(false);
        addHttpLoading();
        send(HttpEndpoint::newUserGiftGet, Json::Value(Json::objectValue), &GiftLayer::httpOnNewgiftGetRequestCB);
        break;
    case GiftTypePack:
        grantGiftPack();
        break;
    case GiftTypeTask:
        grantTaskReward();
        break;
    }
}

// First of the novice gift's two replies. It unlocks the menu before reading the outcome, and buy
// locks it again when the claim goes out.
void GiftLayer::httpOnNewgiftIsgetRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (resendAfterLogin(client, response, HttpEndpoint::newUserGiftIsGet, Json::Value(Json::objectValue),
                         &GiftLayer::httpOnNewgiftIsgetRequestCB)) {
        return;
    }
    enableMenu();
    removeHttpLoading();
    if (response == nullptr) {
        return;
    }
    if (!ScreenRequests::isAnswered(response)) {
        PopupParts::addNetworkTip(this, [this] { enableMenu(); });
    } else if (HttpGameData::parseCommonBoolData(response->getResponseData(), "is_get")) {
        CounterUtility::getInstance()->hasGetNoviceGift();
        takeDownNoviceGiftButton();
        PopupParts::addTip(this, "您已经领取过新手礼包,无法再次领取!", [this] { enableMenu(); });
    } else {
        buy(nullptr, GiftTypeNovice);
    }
}

void GiftLayer::httpOnNewgiftGetRequestCB(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    enableMenu();
    removeHttpLoading();
    if (response == nullptr) {
        return;
    }
    // Only a reply that says the gift was given grants it: a 200 from
    // anything else (a proxy, a captive portal) would grant it unpaid.
    if (ScreenRequests::isAnswered(response) &&
        HttpGameData::parseCommonBoolData(response->getResponseData(), "status")) {
        grantNoviceGift();
        return;
    }
    // A failed request and an answer without the confirmation both end in the network tip. The
    // menu is already enabled, so closing the tip has nothing left to do.
    if (ScreenRequests::isAnswered(response)) {
        engine::log("newusergift_get.php: the reply does not say the gift was given; nothing granted");
    }
    PopupParts::addNetworkTip(this, [] {});
}

void GiftLayer::grantNoviceGift()
{
    // The save's mark, the map's figures and its button change only once the grant is stored. If
    // storing fails, the popup stays open with its menu enabled.
    if (!StoredGrant::store("the novice gift", StoredGrant::Source::Server, [this] { grantBonusList(); },
                            {{"NoviceGift", 0}})) {
        return;
    }
    CounterUtility* save = CounterUtility::getInstance();
    save->hasGetNoviceGift();
    if (LevelLayer* map = levelMap()) {
        map->refreshGoldCount();
        map->refreshAddHeartLabel();
    }
    takeDownNoviceGiftButton();
    buySuccessAni();
}

void GiftLayer::takeDownNoviceGiftButton()
{
    LevelLayer* map = levelMap();
    if (LevelHud* hud = map != nullptr ? map->getHud() : nullptr) {
        hud->takeDownNoviceGift();
    }
}

void GiftLayer::grantGiftPack()
{
    // The menu stays live until httpBuy disables it, so this flag is what stops a second grant.
    if (isGiftPackGranted) {
        return;
    }
    // The report is journaled before the gift is granted and sent: a quit
    // while it is out, or an answer lost, leaves it for the next start. A
    // gift that cannot be stored is not taken and can be tapped for again,
    // under the same report, which the server applies once.
    giftId = 0;
    if (giftReportId.empty()) {
        giftReportId = HttpGameData::makeRecordId();
    }
    HttpGameData* queue = HttpGameData::getInstance();
    queue->journalNotify(kGiftPackAction, giftId, 0, giftReportId);
    // Without a saved report the gift could be granted with nothing left to tell the server, so a
    // failed write ends the attempt before the grant.
    if (!queue->saveHttpConfirmData()) {
        DiskFullNotice::report("the gift pack");
        return;
    }
    // Journaled, the report reaches the server at a replay if not now.
    if (!StoredGrant::store("the gift pack", StoredGrant::Source::Server, [this] { grantBonusList(); })) {
        return;
    }
    // Set only after the store succeeded; set earlier, a failed store would turn the next tap away
    // with no gift given.
    isGiftPackGranted = true;
    if (LevelLayer* map = levelMap()) {
        map->refreshGoldCount();
        map->refreshShopIcon();
    }
    httpBuy(nullptr, GiftTypePack);
}

// Unlike the other gifts' replies, this one decides nothing for the player: there is no tip, and
// the animation plays whether or not the report was answered.
void GiftLayer::httpOnGiftGetRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (resendAfterLogin(client, response, HttpEndpoint::giftBuy, giftPackBody(), &GiftLayer::httpOnGiftGetRequestCB)) {
        return;
    }
    // The gift is the player's either way; a report the server did not take,
    // answered or not, stays in the queue for the next start.
    if (ScreenRequests::isAnswered(response)) {
        HttpGameData::getInstance()->removeRecord(giftReportId);
    }
    enableMenu();
    removeHttpLoading();
    buySuccessAni();
}

// Only a true status goes on to buy. After a failed request the menu stays locked until the tip is
// closed; a false status just unlocks it.
void GiftLayer::httpOnNewusertaskCompleteRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (resendAfterLogin(client, response, HttpEndpoint::newUserTaskComplete, Json::Value(Json::objectValue),
                         &GiftLayer::httpOnNewusertaskCompleteRequestCB)) {
        return;
    }
    removeHttpLoading();
    if (response == nullptr) {
        enableMenu();
    } else if (!ScreenRequests::isAnswered(response)) {
        PopupParts::addNetworkTip(this, [this] { enableMenu(); });
    } else {
        const bool isComplete = HttpGameData::parseCommonBoolData(response->getResponseData(), "status");
        enableMenu();
        if (isComplete) {
            buy(nullptr, GiftTypeTask);
        }
    }
}

// Run inside StoredGrant::store for all three gifts, because grantItem leaves saving the item
// stocks to its caller. An entry without an item type is read as -1, which grants nothing.
void GiftLayer::grantBonusList()
{
    const Json::Value* bonus = GameJson::member(bonusData, "bonus");
    if (bonus != nullptr && bonus->isArray()) {
        for (const Json::Value& entry : *bonus) {
            PopupParts::grantItem(GameJson::intOr(entry, "item_type", -1),
                                  StockCount::readOrZero(entry, "item_count", "newusertask.php"));
        }
    }
}

void GiftLayer::grantTaskReward()
{
    if (!StoredGrant::store("the task reward", StoredGrant::Source::Server, [this] { grantBonusList(); },
                            {{"NewGuideGift", 0}})) {
        return;
    }
    CounterUtility* save = CounterUtility::getInstance();
    // This clears the popup's children but leaves the popup on the map, so levelMap below still
    // finds its parent.
    buySuccessAni();
    save->hasGetNewGuideGift();
    if (LevelLayer* map = levelMap()) {
        map->refreshGoldCount();
        map->removeNewGuideUI();
    }
}

// Plays an animation once and keeps it listed until it finishes or the popup is destroyed. Several
// may run at once, so the handler finds its own by pointer.
void GiftLayer::playOnce(const std::string& file, const engine::Vec2& position,
                         const std::function<void()>& onFinished)
{
    AAObject* animation = ScreenAnimation::playFile(file, this, position);
    runningAnimations.push_back(animation);
    animation->setFinishHandler([this, onFinished](AAObject* finished) {
        // The handler may close the popup; it goes only once this returns.
        const engine::RefPtr<GiftLayer> keepAlive(this);
        // Left on the list, the animation would be discarded again by the destructor.
        runningAnimations.erase(std::remove(runningAnimations.begin(), runningAnimations.end(), finished),
                                runningAnimations.end());
        finished->stopDefaultAction();
        onFinished();
        ScreenAnimation::discard(finished);
    });
}

// startOffsetSign picks the side, -1 left and 1 right: the sprite starts one sprite width from the
// window's centre and the curve bends out to that side. With a 768 x 1024 window, a sprite 40 wide
// and -1, the start is (344, 512) and the first control point (294, 562).
void GiftLayer::flyToHud(const std::string& frame, float startOffsetSign, const engine::Vec2& target, float delay,
                         const std::function<void()>& onLanded)
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* sprite = ScreenParts::frameSprite(frame, engine::Vec2::ZERO);
    const engine::Vec2 start(window.width / 2.0f + startOffsetSign * sprite->getContentSize().width,
                             window.height / 2.0f);
    sprite->setPosition(start);
    addChild(sprite);
    engine::BezierConfig curve;
    curve.controlPoint_1 = start + engine::Vec2(startOffsetSign * kCurveBend, kCurveBend);
    curve.controlPoint_2 = target + engine::Vec2(startOffsetSign * kCurveBend, -kCurveBend);
    curve.endPosition = target;
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::BezierTo::create(kFlightSeconds, curve),
                                               engine::CallFunc::create(onLanded, this)));
}

// Replaces the popup's contents with the reward animation. giftMenu and receiveButton go with the
// children, so both are nulled, and enableMenu relies on that.
void GiftLayer::buySuccessAni()
{
    removeHttpLoading();
    removeAllChildrenWithCleanup(true);
    giftMenu = nullptr;
    receiveButton = nullptr;
    const engine::Vec2 heartTarget = hudPoint(85.75f, 962.75f);
    const engine::Vec2 goldTarget = hudPoint(607.0f, 960.25f);
    for (int pair = 0; pair < kFlyingPairs; ++pair) {
        const float delay = kFlightDelayStep * static_cast<float>(pair);
        // Only the third heart's animation closes the popup. Coins or the opening burst may still
        // be playing then, and the destructor discards them.
        const bool isLast = pair == kFlyingPairs - 1;
        flyToHud("smallheart.png", -1.0f, heartTarget, delay, [this, heartTarget, isLast] {
            playOnce("giftHeart.json", heartTarget, [this, isLast] {
                if (isLast) {
                    close(nullptr);
                }
            });
        });
        flyToHud("jinbi_0.png", 1.0f, goldTarget, delay,
                 [this, goldTarget] { playOnce("giftGold.json", goldTarget, [] {}); });
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // When the burst ends it plays one more coin animation at the gold counter, besides the three
    // from the flights.
    playOnce("giftOpen.json", engine::Vec2(window.width / 2.0f, window.height / 2.0f),
             [this, goldTarget] { playOnce("giftGold.json", goldTarget, [] {}); });
    engine::AudioEngine::getInstance()->playEffect("level_receive.mp3");
}
