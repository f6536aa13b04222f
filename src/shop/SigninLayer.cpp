/*
 * Shows a cycle of sign-in days with their rewards and lets the player sign today or, for gold, a
 * missed day. The rewards come from the stored "check_bonus" text and the day states from the
 * save, and the tiles and buttons are built from both. A tap sends a request, with the menu locked
 * until its reply is taken; the reply handler then settles which day the server signed and has
 * signDay store the reward before the screen changes. Signing today also journals a report first,
 * whose id ties the request, its reply and the stored grant together.
 */
#include "shop/SigninLayer.h"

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
#include "map/HttpLoading.h"
#include "map/LevelLayer.h"
#include "shop/PopupParts.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"

namespace {

// Tiles, icons and counts sit at z-order 0, so a signed day's mark covers them wherever it was
// added, while the day number stays readable above the mark.
constexpr int kMarkZOrder = 1;
constexpr int kDayNumberZOrder = 2;
// A gold reward above this shows the big pile of coins.
constexpr int kBigCoinsAbove = 100;

// Places of one day's parts, all passed through PopupParts::layout before use. The tick belongs to
// the signed mark, so it is drawn for signed days alone.
struct DayPlaces {
    float tileX, tileY;
    float iconX, iconY;
    float numberX, numberY;
    float countX, countY;
    float tickX, tickY;
};

// Indexed by the zero-based day: the first four entries form the upper row and the last three the
// lower one.
constexpr DayPlaces kDayPlaces[SigninLayer::kDays] = {
    {176.0f, 567.25f, 175.25f, 575.5f, 136.5f, 609.75f, 171.25f, 528.5f, 221.0f, 504.0f},
    {315.0f, 567.25f, 319.25f, 578.75f, 277.0f, 609.75f, 311.75f, 528.5f, 360.0f, 504.0f},
    {453.5f, 567.25f, 453.0f, 574.5f, 417.0f, 609.75f, 452.75f, 528.5f, 498.5f, 504.0f},
    {593.0f, 567.25f, 591.25f, 578.5f, 557.5f, 609.5f, 593.25f, 528.5f, 638.0f, 504.0f},
    {238.5f, 399.25f, 250.25f, 413.75f, 197.5f, 436.75f, 230.25f, 358.5f, 283.5f, 336.0f},
    {380.5f, 399.25f, 384.25f, 406.5f, 343.25f, 437.0f, 376.25f, 358.5f, 425.5f, 336.0f},
    {522.5f, 399.25f, 525.25f, 410.5f, 487.75f, 436.75f, 522.25f, 358.5f, 567.5f, 336.0f},
};

// Reward types of a day.
enum RewardType { RewardGold = 0, RewardBomb = 1, RewardColour = 2, RewardMarker = 3 };

// Returns null for a type it does not know, and the day is then drawn without a picture. A gold
// count of 100 still gets the small pile; 101 gets the big one.
const char* rewardIcon(int type, int count)
{
    switch (type) {
    case RewardGold:
        return count > kBigCoinsAbove ? "bigcoins.png" : "coins.png";
    case RewardBomb:
        return "zhadan.png";
    case RewardColour:
        return "caiseqiu.png";
    case RewardMarker:
        return "fangxiangbiao.png";
    default:
        return nullptr;
    }
}

}  // namespace

SigninLayer* SigninLayer::create()
{
    return engine::createAndInit<SigninLayer>();
}

// The reward counts are read before addUI, which prints them, and initSignin runs before addUI
// because the tiles and the choice of button depend on dayState.
bool SigninLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey("check_bonus", "");
    GameJson::parse(HttpGameData::decodeRequestData(stored.c_str()), checkBonusData);
    recheckCost = StockCount::readOrZero(checkBonusData, "recheck", "check_bonus");
    for (int day = 0; day < kDays; ++day) {
        rewardCount[day] = StockCount::readOrZero(dayReward(day), "count", "check_bonus");
    }
    PopupParts::addDimLayer(this, kDimScaleWide);
    initSignin();
    addUI();
    setScale(PopupParts::kPopInStartScale);
    return true;
}

// Gives a shared null value when the list is missing, is not an array, or the day is out of range,
// so callers can read members without checking first. That value is static because the result is a
// reference and must outlive the call.
const Json::Value& SigninLayer::dayReward(int day) const
{
    static const Json::Value none;
    const Json::Value* rewards = GameJson::member(checkBonusData, "checkBonus");
    if (rewards == nullptr || !rewards->isArray() || !isDay(day)) {
        return none;
    }
    return (*rewards)[day];
}

// An entry without a type counts as gold.
int SigninLayer::rewardType(int day) const
{
    return GameJson::intOr(dayReward(day), "type", RewardGold);
}

// Sorts the days by their place relative to today. With today = 2, day 0 signed and day 1 not, the
// states are signed, missed, today, and to come for the rest. It reads the save afresh, so it can
// be run again when the day changes.
void SigninLayer::initSignin()
{
    CounterUtility* save = CounterUtility::getInstance();
    today = save->getSigninDay();
    // A day outside the cycle names no day as today, so nothing is offered.
    const int lastReached = isDay(today) ? today : -1;
    for (int day = 0; day < kDays; ++day) {
        if (day > lastReached) {
            dayState[day] = SigninTypeToCome;
        } else if (save->getHasSignin(day)) {
            dayState[day] = SigninTypeSigned;
        } else {
            dayState[day] = day == today ? SigninTypeToday : SigninTypeMissed;
        }
    }
}

void SigninLayer::addUI()
{
    addChild(ScreenParts::pictureSprite("check_back.png", PopupParts::layout(381.25f, 609.0f)));
    for (int day = 0; day < kDays; ++day) {
        addDayItem(day, dayState[day]);
    }
    // Both buttons share this one place, so at most one of them may be visible at a time.
    const engine::Vec2 buttonPlace = PopupParts::layout(376.75f, 272.5f);
    signButton = ScreenParts::pictureButton("checkins.png", "checkins1.png", [this](engine::Ref*) { signin(); },
                                            buttonPlace);
    resignButton = ScreenParts::pictureButton("Sign_up.png", "Sign_up1.png", [this](engine::Ref*) { catchSignin(); },
                                              buttonPlace);
    signButton->setVisible(false);
    resignButton->setVisible(false);
    signinMenu = engine::Menu::create();
    signinMenu->setPosition(engine::Vec2::ZERO);
    signinMenu->addChild(ScreenParts::frameButton("shopclose.png", "shopclose2.png", [this](engine::Ref*) { close(); },
                                                  PopupParts::layout(676.5f, 748.25f)));
    signinMenu->addChild(signButton);
    signinMenu->addChild(resignButton);
    addChild(signinMenu);
    // Catching up is offered at opening only when today can no longer be signed; otherwise the
    // sign button takes the place first.
    if (isDay(today) && dayState[today] == SigninTypeToday) {
        signButton->setVisible(true);
    } else {
        showResignWhenMissed();
    }
}

// Indexes the places table unchecked, so the day must already be known to lie within the cycle.
void SigninLayer::markSigned(int day)
{
    const DayPlaces& places = kDayPlaces[day];
    addChild(ScreenParts::pictureSprite("received.png", PopupParts::layout(places.tileX, places.tileY)), kMarkZOrder);
    addChild(ScreenParts::frameSprite("Signin_choose.png", PopupParts::layout(places.tickX, places.tickY)),
             kMarkZOrder);
}

void SigninLayer::addDayItem(int day, SigninType state)
{
    const DayPlaces& places = kDayPlaces[day];
    const engine::Vec2 tilePlace = PopupParts::layout(places.tileX, places.tileY);
    engine::Node* tile = nullptr;
    switch (state) {
    case SigninTypeSigned:
        // The mark is added before its tile, yet shows above it through its z-order.
        markSigned(day);
        tile = ScreenParts::frameSprite("notSigninback.png", tilePlace);
        break;
    case SigninTypeToday:
        tile = ScreenParts::frameSprite("Signinback.png", tilePlace);
        break;
    case SigninTypeMissed:
        tile = ScreenParts::pictureSprite("can_Sign_up.png", tilePlace);
        break;
    case SigninTypeToCome:
        tile = ScreenParts::frameSprite("notSigninback.png", tilePlace);
        break;
    }
    addChild(tile, 0);
    if (const char* icon = rewardIcon(rewardType(day), rewardCount[day])) {
        addChild(ScreenParts::frameSprite(icon, PopupParts::layout(places.iconX, places.iconY)));
    }
    // A missed day shows its icon but no count.
    if (state != SigninTypeMissed) {
        const char* font = state == SigninTypeToday ? "cansign.fnt" : "checkinsnumber.fnt";
        addChild(ScreenParts::fontLabel(font, "+" + std::to_string(rewardCount[day]),
                                        PopupParts::layout(places.countX, places.countY)));
    }
    // Days are counted from 0 in the code and from 1 on the screen.
    addChild(ScreenParts::fontLabel("checkdate.fnt", std::to_string(day + 1),
                                    PopupParts::layout(places.numberX, places.numberY)),
             kDayNumberZOrder);
}

// The earliest missed day, or -1 when there is none. It works on dayState, so a day just signed
// must be recorded there before this is asked again.
int SigninLayer::firstMissedDay() const
{
    for (int day = 0; day < kDays; ++day) {
        if (dayState[day] == SigninTypeMissed) {
            return day;
        }
    }
    return -1;
}

void SigninLayer::showResignWhenMissed()
{
    resignButton->setVisible(firstMissedDay() >= 0);
}

// Does not remove the layer itself; that is left to the callback.
void SigninLayer::close()
{
    PopupParts::playClick();
    if (ColseSigninCB) {
        ColseSigninCB();
    }
}

void SigninLayer::enableMenu()
{
    signinMenu->setEnabled(true);
}

void SigninLayer::addHttpLoading()
{
    HttpLoading::scheduleOn(this, waitingOverlay);
}

// Unlocking the menu here pairs with the lock in request, so the buttons work again once a reply
// has been taken, whether it succeeded or not.
void SigninLayer::removeHttpLoading()
{
    HttpLoading::removeFrom(this, waitingOverlay);
    enableMenu();
}

// The endpoint's text is compared, not its pointer. A check request carries signinId, so signin
// must set that id before sending; a recheck request carries no id.
void SigninLayer::send(const char* endpoint, ReplyHandler handler)
{
    Json::Value body(Json::objectValue);
    if (std::string(endpoint) == HttpEndpoint::check) {
        body[HttpGameData::kIdMember] = signinId;
    }
    ScreenRequests::send(this, body, endpoint, handler, true);
}

// A login reply is not the answer yet: it is handed on, and the same request is sent again with
// the same handler while the overlay and the menu lock stay in place. False therefore means either
// that a resend is under way or that there is no response, and a caller tells the two apart by
// testing response for null.
bool SigninLayer::takeReply(engine::HttpClient* client, engine::HttpResponse* response, const char* endpoint,
                            ReplyHandler handler)
{
    if (ScreenRequests::isLoginReply(response)) {
        HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
        send(endpoint, handler);
        return false;
    }
    removeHttpLoading();
    return response != nullptr;
}

void SigninLayer::request(const char* endpoint, ReplyHandler handler)
{
    addHttpLoading();
    // Keeps a second tap from sending another request while this one is out.
    signinMenu->setEnabled(false);
    send(endpoint, handler);
}

// Stores the price, the reward and the day's "Signin" mark as one grant, and touches the screen
// only after that succeeded. With 200 gold, a cost of 50 and a reward of 80 gold, the balance goes
// to 150 and then 230. A false return leaves the day's state and picture as they were.
bool SigninLayer::signDay(int day, int cost, const std::string& reportId)
{
    // The server has signed the day and rewarded it on its own account.
    const bool isStored = StoredGrant::store(
        "the sign-in reward", StoredGrant::Source::Server,
        [this, day, cost] {
            CounterUtility* save = CounterUtility::getInstance();
            // The cost is taken off first, since giveSignin reads the balance again when it adds a
            // gold reward.
            save->setCurrentGold(save->getCurrentGold() - cost);
            giveSignin(day);
        },
        {{"Signin" + std::to_string(day), 1}}, reportId);
    if (!isStored) {
        return false;
    }
    // followServer may have rebuilt the days from a save that already has this one signed; the
    // test avoids a second mark on top of the first.
    if (dayState[day] != SigninTypeSigned) {
        markSigned(day);
    }
    dayState[day] = SigninTypeSigned;
    if (SigninCB) {
        SigninCB();
    }
    return true;
}

// Tells apart no usable answer, which brings the network tip, and an answer whose "check_status"
// is not true, which brings the given refusal text.
bool SigninLayer::isDaySigned(const engine::HttpResponse* response, const char* refusal)
{
    if (!ScreenRequests::isAnswered(response)) {
        PopupParts::addNetworkTip(this, [this] { enableMenu(); });
        return false;
    }
    if (!HttpGameData::parseCommonBoolData(response->getResponseData(), "check_status")) {
        PopupParts::addTip(this, refusal, [this] { enableMenu(); });
        return false;
    }
    return true;
}

// Returns the zero-based day the server signed: a "signed_day" of 3 gives 2. A reply that cannot
// be read, or names a day outside the cycle, gives assumedDay and leaves the screen alone.
int SigninLayer::followServer(const engine::HttpResponse* response, int assumedDay)
{
    Json::Value root;
    int signedNumber = 0;
    if (!GameJson::parse(HttpGameData::decodeRequestData(response->getResponseData()), root) ||
        !GameJson::readInt(root, "signed_day", signedNumber) || !isDay(signedNumber - 1)) {
        return assumedDay;
    }
    // Read before the sign-in day is compared below, so that a day changed by this reply is
    // noticed.
    HttpGameData::parseCheckListData(response->getResponseData());
    if (CounterUtility::getInstance()->getSigninDay() != today) {
        engine::log("sign-in: the day turned while the days were shown; the server's days are shown");
        // This drops the menu and both buttons, and addUI sets the members to new ones. Callers
        // must therefore use signButton and resignButton through the members afterwards, not
        // through pointers kept from before. The waiting overlay was already taken off by
        // takeReply.
        removeAllChildrenWithCleanup(true);
        PopupParts::addDimLayer(this, kDimScaleWide);
        initSignin();
        addUI();
    }
    return signedNumber - 1;
}

void SigninLayer::signin()
{
    PopupParts::playClick();
    if (!isDay(today)) {
        return;
    }
    // Journaled first: if the answer is lost after the server signed the
    // day, the next start's replay brings its reward.
    HttpGameData* queue = HttpGameData::getInstance();
    // The id is kept in the member because the request body, the settling of the report and the
    // stored grant all need the same one.
    signinId = queue->httpGameNotifyConfirm(HttpGameData::kSigninAction, today, 0);
    queue->saveHttpConfirmData();
    request(HttpEndpoint::check, &SigninLayer::httpOnSigninRequestCB);
}

// No answer leaves the report for the replay; any answer, or a request never
// sent, settles it. False when a replay granted the day before this answer.
bool SigninLayer::settleSigninReport(const engine::HttpResponse* response)
{
    if (response != nullptr && response->getResponseCode() == 0) {
        return true;
    }
    return HttpGameData::getInstance()->takeGrantReport(signinId);
}

void SigninLayer::httpOnSigninRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (!takeReply(client, response, HttpEndpoint::check, &SigninLayer::httpOnSigninRequestCB)) {
        // Without a response nothing will be sent again, so the report is settled here. After a
        // login reply it stays open, as the repeated request carries the same id.
        if (response == nullptr) {
            settleSigninReport(response);
        }
        return;
    }
    // Settled before the answer is judged, so a refused sign-in does not leave its report behind.
    // The refusal tip still appears when nothing is owed, because isDaySigned is tested first.
    const bool isOwed = settleSigninReport(response);
    if (!isDaySigned(response, "签到失败!") || !isOwed) {
        return;
    }
    const int day = followServer(response, today);
    if (!signDay(day, 0, signinId)) {
        return;
    }
    // Reached only once the reward is stored; if storing failed, the button stays and the day can
    // be tried again.
    signButton->setVisible(false);
    CounterUtility::getInstance()->showSignin = false;
    showResignWhenMissed();
    GameUtil::statisticsSignIn(day);
}

void SigninLayer::catchSignin()
{
    PopupParts::playClick();
    // Checked before anything is sent. Gold equal to the cost is enough: 100 gold pays for a cost
    // of 100.
    if (CounterUtility::getInstance()->getCurrentGold() < recheckCost) {
        addGoldNotEnoughLayer();
        return;
    }
    request(HttpEndpoint::recheck, &SigninLayer::httpOnCatchSigninRequestCB);
}

void SigninLayer::httpOnCatchSigninRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (!takeReply(client, response, HttpEndpoint::recheck, &SigninLayer::httpOnCatchSigninRequestCB) ||
        !isDaySigned(response, "补签失败!")) {
        return;
    }
    // The first missed day is worked out before followServer can rebuild dayState, and serves when
    // the reply names no valid day. The result is negative only if there was no missed day either.
    const int target = followServer(response, firstMissedDay());
    if (target < 0) {
        signButton->setVisible(false);
        resignButton->setVisible(false);
        return;
    }
    // A missed day signed late is not journaled: no report to mark.
    if (!signDay(target, recheckCost, "")) {
        return;
    }
    // The gold display belongs to the parent; under any other kind of parent the refresh is
    // skipped.
    if (auto* map = dynamic_cast<LevelLayer*>(getParent())) {
        map->refreshGoldCount();
    }
    // The button stays while another missed day remains, so several can be caught up one after
    // another, earliest first by this screen's own reckoning.
    showResignWhenMissed();
}

// Adds the day's reward to the matching stock and writes the new total under its key. A type
// outside the four adds nothing, though signDay still marks the day as signed. It runs inside
// signDay's grant, after the cost was deducted.
void SigninLayer::giveSignin(int day)
{
    if (!isDay(day)) {
        return;
    }
    CounterUtility* save = CounterUtility::getInstance();
    const int count = rewardCount[day];
    switch (rewardType(day)) {
    case RewardGold:
        save->setCurrentGold(StockCount::add(save->getCurrentGold(), count));
        save->setvalue(save->getCurrentGold(), "CurrentGold");
        break;
    case RewardBomb:
        save->setCurrentBoom(StockCount::add(save->getCurrentBoom(), count));
        save->setvalue(save->getCurrentBoom(), "CurrentBoom");
        break;
    case RewardColour:
        save->setCurrentColor(StockCount::add(save->getCurrentColor(), count));
        save->setvalue(save->getCurrentColor(), "CurrentColor");
        break;
    case RewardMarker:
        save->setCurrentMock(StockCount::add(save->getCurrentMock(), count));
        save->setvalue(save->getCurrentMock(), "CurrentMock");
        break;
    default:
        break;
    }
}

void SigninLayer::addGoldNotEnoughLayer()
{
    // Only the catch-up button is held back while the notice is up, so repeated taps do not stack
    // notices; the notice's callback frees it.
    resignButton->setEnabled(false);
    PopupParts::addNotice(this, "not enough coins", [this] { resignButton->setEnabled(true); });
}
