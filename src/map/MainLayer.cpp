/*
 * Builds the main menu and, behind a waiting overlay, runs the start-up exchange with the server.
 * The buttons lead to the level map, to a settings panel with sound and music switches, and to a
 * picture that the next touch hides. init ends in login, which disables the menu and sends the
 * first request; from there the reply handlers send the next one in turn: item prices, ad counts,
 * map list, check bonus, check list, queued reports, queued records. pendingReplies counts the
 * steps still open, and removeHttpLoading gives the menu back when none is left or the chain
 * breaks off.
 */
#include "map/MainLayer.h"

#include <initializer_list>

#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpEndpoint.h"
#include "foundation/HttpGameData.h"
#include "foundation/StoredGrant.h"
#include "foundation/HttpUtil.h"
#include "foundation/WinResolutionUtil.h"
#include "map/DownloadedMaps.h"
#include "map/HttpLoading.h"
#include "map/LevelScene.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ScreenParts.h"
#include "foundation/ScreenRequests.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/ListenToTouches.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

namespace {

constexpr int kMenuTag = 1;
constexpr int kCustomerServiceTag = 2;
constexpr float kPanelSeconds = 0.64f;
constexpr const char* kSoundKey = "isSoundOpen";
constexpr const char* kMusicKey = "isMusicOpen";
constexpr const char* kOwnSheet = "mainplist.plist";
constexpr const char* kBackground = "Interface.png";

const engine::Vec2 kCentre(384.0f, 512.0f);
const engine::Vec2 kStartPoint(384.25f, 218.5f);
const engine::Vec2 kSettingPoint(682.25f, 73.0f);
const engine::Vec2 kSoundPoint(685.75f, 245.0f);
const engine::Vec2 kMusicPoint(684.75f, 164.0f);
const engine::Vec2 kActorPoint(685.25f, 329.0f);
const engine::Vec2 kSoundOffPoint(684.75f, 252.25f);
const engine::Vec2 kMusicOffPoint(685.75f, 172.75f);

engine::Vec2 layoutPoint(const engine::Vec2& point)
{
    return WinResolutionUtil::getPositionFromWin(point);
}

// The settings buttons and their off marks both go through this mapping. A mark placed with
// layoutPoint alone could part from its button on another screen shape.
engine::Vec2 bottomPoint(const engine::Vec2& point)
{
    return WinResolutionUtil::getPositionWithRelative(layoutPoint(point), WinResolutionUtil::kAnchorBottom);
}

bool isFlagOn(const char* key)
{
    return engine::UserDefault::getInstance()->getBoolForKey(key, true);
}

void playButtonSound()
{
    engine::AudioEngine::getInstance()->playEffect("button.mp3", false, 1.0f, 0.0f, 1.0f);
}

void setShown(engine::Node* node, bool shown)
{
    // A node looked up by name in an animation may be absent, so null is skipped here rather than
    // at each call.
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// A reply body that does not decode reads as an empty object.
Json::Value decodedReply(engine::HttpResponse* response)
{
    Json::Value root;
    if (!GameJson::parse(HttpGameData::decodeRequestData(response->getResponseData()), root) || !root.isObject()) {
        root = Json::Value(Json::objectValue);
    }
    return root;
}

}  // namespace

MainLayer* MainLayer::create()
{
    return engine::createAndInit<MainLayer>();
}

MainLayer::~MainLayer()
{
    ScreenAnimation::discard(interfaceAnimation);
    ScreenAnimation::discard(interface2Animation);
    ScreenAnimation::discard(settingOpenAnimation);
    ScreenAnimation::discard(settingCloseAnimation);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kOwnSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(kBackground);
}

bool MainLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    addTouchListener();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kOwnSheet);
    frames->addSpriteFramesWithFile("balls.plist");
    // The first showing of the menu opens both databases, reads the tuning
    // file and starts the heart timer.
    CounterUtility::getInstance();
    ConfigUtility::getInstence();
    HeartSystemUtil::getInstance();
    // login comes last: it disables mainMenu, which addMenu creates, and puts the waiting overlay
    // on a finished screen.
    addBack();
    addMenu();
    addAni();
    addKefu();
    login();
    return true;
}

void MainLayer::addTouchListener()
{
    touchListener = engine::listenToTouches(this, engine::SwallowTouches::No,
                                            {[this](engine::Touch*, engine::Event*) { return onMenuTouchBegan(); },
                                             nullptr, [this](engine::Touch*, engine::Event*) { onMenuTouchEnded(); }});
}

bool MainLayer::onMenuTouchBegan()
{
    return true;
}

void MainLayer::onMenuTouchEnded()
{
    engine::Node* picture = getChildByTag(kCustomerServiceTag);
    // A touch hides the picture and undoes the lock that actorCB set. The visibility test matters:
    // without it, a touch during the start-up exchange would enable the menu that login has
    // disabled.
    if (picture != nullptr && picture->isVisible()) {
        picture->setVisible(false);
        mainMenu->setEnabled(true);
    }
}

void MainLayer::addBack()
{
    addChild(ScreenParts::pictureSprite(kBackground, layoutPoint(kCentre)), 0);
}

void MainLayer::addMenu()
{
    engine::MenuItem* startItem =
        ScreenParts::pictureButton("MainMenu_Beginning2.png", "MainMenuFight_Beginning_B.png",
                                   [this](engine::Ref*) { start(); }, layoutPoint(kStartPoint));
    settingItem = ScreenParts::frameButton("MainMenuFight_Constitution.png", "MainMenu_constitution2.png",
                                           [this](engine::Ref* sender) { settingItemCB(sender); },
                                           bottomPoint(kSettingPoint));
    soundItem = ScreenParts::frameButton("MainMenuFight_Soundeffect.png", "MainMenu_Sound_Effect2.png",
                                         [this](engine::Ref* sender) { soundItemCB(sender); },
                                         bottomPoint(kSoundPoint));
    musicItem = ScreenParts::frameButton("MainMenuFight_Music.png", "MainMenu_Sound2.png",
                                         [this](engine::Ref* sender) { musicItemCB(sender); },
                                         bottomPoint(kMusicPoint));
    actorItem = ScreenParts::frameButton("MainMenuFight_Actor.png", "MainMenu_Actor2.png",
                                         [this](engine::Ref* sender) { actorCB(sender); }, bottomPoint(kActorPoint));
    engine::Vector<engine::MenuItem*> items;
    for (engine::MenuItem* item : {startItem, settingItem, soundItem, musicItem, actorItem}) {
        items.pushBack(item);
    }
    mainMenu = engine::Menu::createWithArray(items);
    mainMenu->setTag(kMenuTag);
    mainMenu->setPosition(engine::Vec2::ZERO);
    addChild(mainMenu, 0);

    soundOffMark = ScreenParts::frameSprite("MainMenu_Sound_Effect3.png", bottomPoint(kSoundOffPoint));
    soundOffMark->setVisible(!isFlagOn(kSoundKey));
    addChild(soundOffMark, 0);
    musicOffMark = ScreenParts::frameSprite("MainMenu_Sound3.png", bottomPoint(kMusicOffPoint));
    musicOffMark->setVisible(!isFlagOn(kMusicKey));
    addChild(musicOffMark, 0);
    setIsSettingState(false);
}

void MainLayer::addAni()
{
    interfaceAnimation = ScreenAnimation::playFile("interface.json", this, engine::Vec2::ZERO);
    interface2Animation = ScreenAnimation::playFile("interface2.json", this, engine::Vec2::ZERO);
}

void MainLayer::addKefu()
{
    engine::Sprite* picture = ScreenParts::pictureSprite("Customer-service.png", layoutPoint(kCentre));
    picture->setVisible(false);
    addChild(picture, 0, kCustomerServiceTag);
}

void MainLayer::start()
{
    playButtonSound();
    const int level = CounterUtility::getInstance()->getMaxUnlockLevel();
    // Levels count from 1, hence the subtraction: with K levels per world, level K still gives
    // world 0 and level K + 1 gives world 1. The scene opens without the avatar's walk and without
    // an entry dialog.
    LevelScene* scene = LevelScene::create((level - 1) / kLevelsPerWorld, false, 0);
    GameUtil::statisticsStartGame();
    engine::Director::getInstance()->replaceScene(scene);
}

AAObject* MainLayer::playSettingAnimation(const char* file)
{
    AAObject* animation = ScreenAnimation::playFile(file, this, bottomPoint(kSettingPoint));
    // The animation has its own pictures of the off marks. They are matched to the saved flags, so
    // no mark appears or vanishes when the real sprites take over.
    setShown(animation->getNodeByName("MainMenu_Sound_Effect3.png"), !isFlagOn(kSoundKey));
    setShown(animation->getNodeByName("MainMenu_Sound3.png"), !isFlagOn(kMusicKey));
    return animation;
}

void MainLayer::settingItemCB(engine::Ref* /*sender*/)
{
    playButtonSound();
    // The state is read now and captured by value, because IsSettingState changes only when the
    // delayed call runs. From a closed panel isClosing is false, settingOpen.json plays, and after
    // 0.64 s setIsSettingState(true) shows the buttons.
    const bool isClosing = IsSettingState;
    // The settings button stays hidden through the transition, so a second
    // tap cannot start another one.
    setShown(settingItem, false);
    if (isClosing) {
        // When closing, the real nodes vanish at once and the animation stands in for them; when
        // opening, they are already hidden and appear at the end. The list type is spelled out
        // because menu items and sprites have no single type to deduce.
        for (engine::Node* node : std::initializer_list<engine::Node*>{soundItem, musicItem, soundOffMark,
                                                                       musicOffMark, actorItem}) {
            setShown(node, false);
        }
        ScreenAnimation::discard(settingCloseAnimation);
        settingCloseAnimation = playSettingAnimation("settingClose.json");
    } else {
        ScreenAnimation::discard(settingOpenAnimation);
        settingOpenAnimation = playSettingAnimation("settingOpen.json");
    }
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kPanelSeconds),
        engine::CallFunc::create([this, isClosing] { setIsSettingState(!isClosing); }, this)));
}

void MainLayer::setIsSettingState(bool open)
{
    // Ends a transition, and also sets the first state at the end of addMenu, when all the items
    // and marks exist. An off mark needs both an open panel and a flag that is off. Both
    // animations are discarded, whichever was playing.
    IsSettingState = open;
    setShown(settingItem, true);
    setShown(soundItem, open);
    setShown(musicItem, open);
    setShown(actorItem, open);
    setShown(soundOffMark, open && !isFlagOn(kSoundKey));
    setShown(musicOffMark, open && !isFlagOn(kMusicKey));
    ScreenAnimation::discard(settingOpenAnimation);
    ScreenAnimation::discard(settingCloseAnimation);
}

void MainLayer::toggleFlag(const char* key, void (*applyVolume)(float), engine::Sprite* offMark)
{
    // The click sounds before the switch: heard when effects go off, silent
    // when they come on.
    playButtonSound();
    // isOn is the new value. On a first tap with nothing saved isFlagOn gives true, so isOn is
    // false: the volume goes to 0 and the off mark shows. The mark needs no check of the panel,
    // since the switches are visible only while it is open.
    const bool isOn = !isFlagOn(key);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey(key, isOn);
    settings->flush();
    applyVolume(isOn ? 1.0f : 0.0f);
    setShown(offMark, !isOn);
}

void MainLayer::soundItemCB(engine::Ref* /*sender*/)
{
    toggleFlag(kSoundKey, [](float volume) { engine::AudioEngine::getInstance()->setEffectsVolume(volume); },
               soundOffMark);
}

void MainLayer::musicItemCB(engine::Ref* /*sender*/)
{
    toggleFlag(kMusicKey, [](float volume) { engine::AudioEngine::getInstance()->setBackgroundMusicVolume(volume); },
               musicOffMark);
}

void MainLayer::actorCB(engine::Ref* /*sender*/)
{
    playButtonSound();
    if (engine::Node* picture = getChildByTag(kCustomerServiceTag)) {
        picture->setVisible(true);
        // The menu is locked so that the tap that closes the picture does not also press a button
        // beneath it. onMenuTouchEnded unlocks it.
        mainMenu->setEnabled(false);
    }
}

void MainLayer::addHttpLoading()
{
    HttpLoading::scheduleOn(this, waitingOverlay);
}

void MainLayer::removeHttpLoading()
{
    HttpLoading::removeFrom(this, waitingOverlay);
    // The complete and the broken-off exchange both end here, which is what gives back the menu
    // that login locked.
    mainMenu->setEnabled(true);
}

void MainLayer::send(const Json::Value& body, const char* endpoint, ReplyHandler handler, bool needUser)
{
    // The request holds the menu until its reply is handled or dropped.
    ScreenRequests::send(this, body, endpoint, handler, needUser);
}

void MainLayer::endChainIfDone()
{
    // Handlers call this after sending the next request, so the count alone tells whether the
    // chain is over. A step that is skipped must therefore be taken off the count by hand, or the
    // overlay would stay and the menu remain locked.
    if (pendingReplies <= 0) {
        removeHttpLoading();
    }
}

void MainLayer::login()
{
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // All three keys are written before the first request, so they cannot overwrite what a reply
    // stores. isNetOpen stays false until the check list is answered with 200.
    settings->setStringForKey("check_bonus", "");
    settings->setStringForKey("item_price", "");
    settings->setBoolForKey("isNetOpen", false);
    settings->flush();
    mainMenu->setEnabled(false);
    addHttpLoading();
    sendItemGame();
}

void MainLayer::sendItemGame()
{
    send(Json::Value(Json::objectValue), HttpEndpoint::itemGame, &MainLayer::httpOnGetPriceHttpRequestCB, true);
}

void MainLayer::sendCheckBonus()
{
    send(Json::Value(Json::objectValue), HttpEndpoint::checkBonus, &MainLayer::httpOnCheckBonusHttpRequestSigninCB,
         true);
}

bool MainLayer::acceptLoginReply(engine::HttpClient* client, engine::HttpResponse* response)
{
    // keepReplyBody repeats its request after a login. One login per layer is the limit, shared by
    // both steps that can repeat, or a server that kept answering with a login would keep the two
    // going without end.
    if (hasLoggedIn) {
        engine::log("start-up exchange: a second login reply; the exchange ends");
        return false;
    }
    hasLoggedIn = true;
    HttpUtil::getInstance()->httpOnLoginHttpRequest(client, response);
    // Without a user id after the login, false makes keepReplyBody end the exchange instead of
    // asking again.
    return !CounterUtility::getInstance()->getUserId().empty();
}

bool MainLayer::keepReplyBody(engine::HttpClient* client, engine::HttpResponse* response, const char* key,
                              void (MainLayer::*resend)())
{
    // There are three outcomes: no answer ends the exchange, a login reply leads to `resend`, and
    // anything else is the awaited body. Only the last returns true. On false the caller must send
    // nothing, as the chain has already been ended or restarted here.
    if (!ScreenRequests::isAnswered(response)) {
        removeHttpLoading();
        return false;
    }
    if (ScreenRequests::isLoginReply(response)) {
        if (acceptLoginReply(client, response)) {
            (this->*resend)();
        } else {
            removeHttpLoading();
        }
        return false;
    }
    // A login reply is not counted, because the same step is asked again. Request, login reply,
    // request, body: two replies, but one step off the count.
    --pendingReplies;
    const std::vector<char>* body = response->getResponseData();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(key, std::string(body->begin(), body->end()));
    settings->flush();
    return true;
}

void MainLayer::httpOnGetPriceHttpRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (!keepReplyBody(client, response, "item_price", &MainLayer::sendItemGame)) {
        return;
    }
    send(Json::Value(Json::objectValue), HttpEndpoint::adCount, &MainLayer::httpOnVoideCountRequestCB, true);
    endChainIfDone();
}

void MainLayer::httpOnVoideCountRequestCB(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    --pendingReplies;
    if (!ScreenRequests::isAnswered(response)) {
        removeHttpLoading();
        return;
    }
    const Json::Value counts = decodedReply(response);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // A reply that does not decode gives an empty object and so 0 for all three counts, and the
    // chain goes on regardless.
    settings->setIntegerForKey("userdefault_ad_count_videonum", GameJson::intOr(counts, "map_left", 0));
    settings->setIntegerForKey("userdefault_ad_count_map", GameJson::intOr(counts, "map", 0));
    settings->setIntegerForKey("userdefault_ad_count_shop", GameJson::intOr(counts, "shop", 0));
    settings->flush();
    Json::Value body(Json::objectValue);
    body["map_build"] = settings->getIntegerForKey("userdefault_map_version", 1);
    send(body, HttpEndpoint::mapList, &MainLayer::httpOnMapUpdateRequestCB, false);
    endChainIfDone();
}

void MainLayer::httpOnMapUpdateRequestCB(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    --pendingReplies;
    if (response == nullptr) {
        removeHttpLoading();
        return;
    }
    // A status other than 200 skips only the maps. The exchange goes on to the bonus, and the
    // unchanged version asks for the same batch the next time the menu is made.
    if (response->getResponseCode() == 200) {
        applyMapList(response);
    }
    sendCheckBonus();
    endChainIfDone();
}

void MainLayer::applyMapList(engine::HttpResponse* response)
{
    Json::Value root;
    if (!GameJson::parse(HttpGameData::decodeRequestData(response->getResponseData()), root) || !root.isObject()) {
        engine::log("map_list.php: the reply does not decode; no map and no map version change");
        return;
    }
    const Json::Value* mapList = GameJson::member(root, "map_list");
    // The server sends the next batch after the version this game holds, so
    // the version moves on once every map of the list is in or refused for
    // good; only a map that could not be written is asked for again.
    if (!DownloadedMaps::writeAll(mapList == nullptr ? Json::Value() : *mapList)) {
        engine::log("map_list.php: a map could not be written; the map version stays");
        return;
    }
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // With version 3 stored and a map_build of 4 in the reply, 4 is stored once writeAll succeeds.
    // After a failed write the return above keeps 3, and the next exchange sends 3 again.
    const int build = GameJson::intOr(root, "map_build", 0);
    if (build != settings->getIntegerForKey("userdefault_map_version", 1)) {
        settings->setIntegerForKey("userdefault_map_version", build);
    }
}

void MainLayer::httpOnCheckBonusHttpRequestSigninCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    if (!keepReplyBody(client, response, "check_bonus", &MainLayer::sendCheckBonus)) {
        return;
    }
    send(Json::Value(Json::objectValue), HttpEndpoint::checkList, &MainLayer::httpOnCheckListHttpRequestSigninCB,
         true);
    endChainIfDone();
}

void MainLayer::httpOnCheckListHttpRequestSigninCB(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    --pendingReplies;
    if (response == nullptr) {
        removeHttpLoading();
        return;
    }
    // A status other than 200 leaves isNetOpen at the false that login wrote, yet the queues below
    // are still sent.
    if (response->getResponseCode() == 200) {
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        settings->setBoolForKey("isNetOpen", true);
        settings->flush();
        HttpGameData::parseCheckListData(response->getResponseData());
    }
    HttpGameData* queue = HttpGameData::getInstance();
    Json::Value notifyBody(Json::objectValue);
    notifyBody["data"] = queue->getHttpNotifyConfirm();
    const Json::Value records = queue->getHttpConfirm();
    // Two steps remain in the count, the reports and the records, and each branch settles both.
    // Sending reports leaves both open, as the notify handler deals with the records. Records
    // alone take one step off, and nothing to send takes off two.
    if (!notifyBody["data"].isNull()) {
        send(notifyBody, HttpEndpoint::notify, &MainLayer::httpOnConfirmNotifyRequestCB, true);
    } else if (hasDataToSend(records)) {
        --pendingReplies;
        sendDataQueue(records);
    } else {
        pendingReplies -= 2;
    }
    endChainIfDone();
}

// A grant of the server's that the save could not store comes back with
// the server's stocks, which "data.php" answers with even for no records.
bool MainLayer::hasDataToSend(const Json::Value& records)
{
    return !records.isNull() || StoredGrant::isServerAhead();
}

void MainLayer::sendDataQueue(const Json::Value& records)
{
    Json::Value body(Json::objectValue);
    // `records` may be null here, when StoredGrant::isServerAhead alone called for the request.
    // The reply is then wanted for the stocks it brings.
    body["data"] = records;
    send(body, HttpEndpoint::data, &MainLayer::httpOnConfirmDataRequestCB, true);
}

void MainLayer::httpOnConfirmNotifyRequestCB(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    --pendingReplies;
    if (response == nullptr) {
        removeHttpLoading();
        return;
    }
    if (response->getResponseCode() == 200) {
        HttpGameData* queue = HttpGameData::getInstance();
        // If the reset returns false, a null body stands in for the reports and they are not sent
        // again in this exchange, so a queue that cannot be cleared does not loop.
        const bool isDropped = queue->resetHttpNotifyConfirm();
        // The queue goes out in parts that fit a request: the rest of the
        // reports first, then the records.
        Json::Value notifyBody(Json::objectValue);
        notifyBody["data"] = isDropped ? queue->getHttpNotifyConfirm() : Json::Value();
        if (!notifyBody["data"].isNull()) {
            // One more reply than planned is coming, so the count is raised to balance the
            // decrement on its arrival. With the records step left it goes from 1 to 2 and back to
            // 1. The return leaves the chain open.
            ++pendingReplies;
            send(notifyBody, HttpEndpoint::notify, &MainLayer::httpOnConfirmNotifyRequestCB, true);
            return;
        }
        const Json::Value records = queue->getHttpConfirm();
        if (hasDataToSend(records)) {
            sendDataQueue(records);
        } else {
            // No records step follows, and none does after a status other than 200 below, so it is
            // taken off the count to let endChainIfDone finish.
            --pendingReplies;
        }
    } else {
        --pendingReplies;
    }
    endChainIfDone();
}

void MainLayer::httpOnConfirmDataRequestCB(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    --pendingReplies;
    if (response == nullptr) {
        removeHttpLoading();
        return;
    }
    if (response->getResponseCode() == 200) {
        HttpGameData* queue = HttpGameData::getInstance();
        // Records go out in rounds: an accepted reply that leaves some queued raises the count
        // from 0 to 1 and sends them, until getHttpConfirm gives null. If applyDataReply returns
        // false nothing is sent again, so the same records do not go round without end.
        const Json::Value records =
            queue->applyDataReply(response->getResponseData()) ? queue->getHttpConfirm() : Json::Value();
        if (!records.isNull()) {
            ++pendingReplies;
            sendDataQueue(records);
            return;
        }
    } else {
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        // A refused records request takes back the flag that the check list may have set, while a
        // null response ends the exchange with the flag as it was.
        settings->setBoolForKey("isNetOpen", false);
        settings->flush();
    }
    endChainIfDone();
}
