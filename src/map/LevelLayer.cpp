#include "map/LevelLayer.h"

#include <cmath>
#include <cstdlib>

#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "foundation/WinResolutionUtil.h"
#include "map/EnterGameLayer.h"
#include "map/LevelHud.h"
#include "map/MapPopups.h"
#include "map/MainScene.h"
#include "map/LevelButton.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ScreenParts.h"
#include "map/ScrollViewWithNoSwallow.h"
#include "map/WorldDecorations.h"
#include "overlays/NewGuide.h"
#include "overlays/NewGuideLayer.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/ListenToTouches.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"

namespace {

LevelLayer* instance = nullptr;

constexpr int kButtonZ = 2;
constexpr float kTapLimit = 9.0f;
constexpr float kPressedScale = 1.2f;
constexpr float kCurtainSeconds = 0.5f;
// A scroll "at once" that still runs as an action, as the switch's does.
constexpr float kJumpSeconds = 0.01f;
constexpr int kPagesPerWorld = 3;
constexpr float kWalkStepSeconds = 0.5f;
// The steps a world queues as it arrives: the scroll, the unlock walk, the
// next level's dialog.
constexpr int kArrivalStepsTag = 40;
constexpr float kBobSeconds = 0.6f;
// The levels after whose unlock a popup opens by itself.
constexpr int kTaskGiftLevel = 9;
constexpr int kNoviceGiftLevel = 2;

const engine::Vec2 kFishPlaces[] = {{440.5f, 1137.5f}, {350.5f, 1439.5f}, {525.5f, 513.5f}};

struct WorldLook {
    const char* prefix;
    const char* music;
};

const WorldLook kWorlds[] = {
    {"xiaweiyi", "BG_HT.mp3"},
    {"yamaxun", "BG_YMX.mp3"},
    {"aiji", "BG_SM.mp3"},
    {"yueguangshendian", "BG_SD.mp3"},
};
constexpr int kWorldCount = 4;

void playButtonSound()
{
    engine::AudioEngine::getInstance()->playEffect("button.mp3", false, 1.0f, 0.0f, 1.0f);
}

engine::Size windowSize()
{
    return engine::Director::getInstance()->getWinSize();
}

engine::Sprite* pictureAt(const std::string& file, const engine::Vec2& anchor, const engine::Vec2& position)
{
    engine::Sprite* sprite = ScreenParts::pictureSprite(file, position);
    sprite->setAnchorPoint(anchor);
    return sprite;
}

float numberAt(const Json::Value& pair, Json::ArrayIndex index)
{
    return pair.isArray() && pair[index].isNumeric() ? static_cast<float>(pair[index].asDouble()) : 0.0f;
}

}  // namespace

LevelLayer* LevelLayer::create(int levelType, bool isNeedMove, int nextLevel)
{
    return engine::createAndInit<LevelLayer>(levelType, isNeedMove, nextLevel);
}

LevelLayer* LevelLayer::getInstance()
{
    return instance;
}

LevelLayer::LevelLayer() = default;

LevelLayer::~LevelLayer()
{
    levelButtons.clear();
    if (instance == this) {
        instance = nullptr;
    }
    popups.reset();
    hud.reset();
    discardWorldAnimations();
}

bool LevelLayer::init(int levelType, bool isNeedMove, int nextLevel)
{
    if (!Layer::init()) {
        return false;
    }
    instance = this;
    hud = std::make_unique<LevelHud>(this);
    popups = std::make_unique<MapPopups>(this);
    setIsNeedMove(isNeedMove);
    setLevelType(levelType);
    setNextLevel(nextLevel);
    return true;
}

void LevelLayer::onEnter()
{
    Layer::onEnter();
    parsePosition();
    addBack();
    addEffects();
    addItems();
    addUI();
    if (CounterUtility::getInstance()->getNewGuideGift()) {
        addNewGuideGift();
    }
    addScrollLayer();
    addEventListener();
    addBird();
    scheduleUpdate();
    openEntryPopup();
}

void LevelLayer::openEntryPopup()
{
    CounterUtility* save = CounterUtility::getInstance();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    if (save->getNoviceGift() && save->getMaxUnlockLevel() == kNoviceGiftLevel) {
        return;  // the avatar's sequence opens the novice gift
    }
    if (settings->getBoolForKey("isNetOpen", false) && save->showSignin &&
        !settings->getStringForKey("check_bonus", "").empty()) {
        setLevelLayerTouchEnabled(false);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f),
            engine::CallFunc::create([this] { openWhenNoPopup([this] { addSignin(); }); }, this)));
    } else if (save->showNoviceGift && save->getNoviceGift()) {
        setLevelLayerTouchEnabled(false);
        openWhenNoPopup([this] { addGiftNovice(); });
    }
}

void LevelLayer::update(float dt)
{
    Layer::update(dt);
    hud->refreshHearts();
    hud->refreshAddHeartLabel();
    hud->refreshHeartTimeLabel();
}

void LevelLayer::videoShowEnd(bool watched)
{
    engine::log("LevelLayer: rewarded video ended (%s)", watched ? "watched" : "not watched");
    popups->videoShowEnd(watched);
}

void LevelLayer::addVideoRewardLayer(int itemId, int count)
{
    popups->addVideoRewardLayer(itemId, count);
}

void LevelLayer::getVideoRewardCB(engine::Ref* sender, int /*itemId*/, int /*count*/)
{
    popups->getVideoRewardCB(sender);
}

void LevelLayer::addHttpLoading()
{
    popups->addHttpLoading();
}

void LevelLayer::removeHttpLoading()
{
    popups->removeHttpLoading();
}

HttpLoading* LevelLayer::getWaitingOverlay() const
{
    return popups->getWaitingOverlay();
}

void LevelLayer::httpOnNewuserTaskRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    popups->httpOnNewuserTaskRequestCB(client, response);
}

void LevelLayer::httpOnCheckBonusHttpRequestSigninCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    popups->httpOnCheckBonusHttpRequestSigninCB(client, response);
}

void LevelLayer::httpOnCheckListHttpRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    popups->httpOnCheckListHttpRequestCB(client, response);
}

void LevelLayer::httpOnVideoShowEndRequestCB(engine::HttpClient* client, engine::HttpResponse* response)
{
    popups->httpOnVideoShowEndRequestCB(client, response);
}

void LevelLayer::parsePosition()
{
    Json::Value root;
    GameJson::parse(engine::FileUtils::getInstance()->getStringFromFile("level_position.json"), root);
    const Json::Value* places = GameJson::member(root, "levelData");
    const Json::ArrayIndex placeCount = places != nullptr && places->isArray() ? places->size() : 0;
    levelPositions.clear();
    const engine::Sprite* bottomPage = engine::Sprite::create("xiaweiyi03.png");
    pageHeight = bottomPage != nullptr ? static_cast<int>(bottomPage->getContentSize().height) : 0;
    const int levels = CounterUtility::getInstance()->getLevelNum();
    int unplaced = 0;
    for (int index = 0; index < levels; ++index) {
        // Every world uses the same 25 places.
        const Json::ArrayIndex place = static_cast<Json::ArrayIndex>(index % kLevelsPerWorld);
        if (place >= placeCount) {
            ++unplaced;
            continue;
        }
        const Json::Value* pair = GameJson::member((*places)[place], "pos");
        const engine::Vec2 layout(pair != nullptr ? numberAt(*pair, 0) : 0.0f,
                                  pair != nullptr ? numberAt(*pair, 1) : 0.0f);
        levelPositions[index] = WinResolutionUtil::getPositionWithRelative(WinResolutionUtil::getPositionFromWin(layout),
                                                                           WinResolutionUtil::kAnchorBottom);
    }
    if (unplaced > 0) {
        engine::log("level_position.json: %u places for %d levels a world; %d levels have no place and are not shown",
                    placeCount, kLevelsPerWorld, unplaced);
    }
}

engine::Vec2 LevelLayer::getLevelPosition(int level) const
{
    const auto found = levelPositions.find(level - 1);
    return found == levelPositions.end() ? engine::Vec2() : found->second;
}

void LevelLayer::addBack()
{
    containLayer = engine::Layer::create();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic(false);
    const bool isWorld = LevelType >= 0 && LevelType < kWorldCount;
    const std::string prefix = isWorld ? kWorlds[LevelType].prefix : "";
    if (isWorld) {
        audio->playBackgroundMusic(kWorlds[LevelType].music, true);
    }
    const float centreX = windowSize().width / 2;
    for (int page = 0; page < kPagesPerWorld; ++page) {
        const std::string file = prefix + "0" + std::to_string(kPagesPerWorld - page) + ".png";
        containLayer->addChild(pictureAt(file, engine::Vec2(0.5f, 0.0f),
                                         engine::Vec2(centreX, static_cast<float>(page * pageHeight))),
                               0);
    }
    containLayer->setContentSize(
        engine::Size(getContentSize().width, static_cast<float>(kPagesPerWorld * pageHeight)));
    addSwitchBands();
}

void LevelLayer::addSwitchBands()
{
    const float centreX = windowSize().width / 2;
    if (LevelType <= 2) {
        const float top = static_cast<float>(kPagesPerWorld * pageHeight);
        engine::Sprite* cloud = pictureAt("cloud4.png", engine::Vec2(0.0f, 1.0f), engine::Vec2(0.0f, top));
        containLayer->addChild(cloud, 0);
        addSwitchButton("switch1.png", AirLoadTypeNext,
                        engine::Vec2(centreX, top - cloud->getContentSize().height / 2));
    }
    if (LevelType > 0) {
        engine::Sprite* cloud = pictureAt("cloud1.png", engine::Vec2::ZERO, engine::Vec2::ZERO);
        containLayer->addChild(cloud, 0);
        addSwitchButton("switch2.png", AirLoadTypePrevious,
                        engine::Vec2(centreX, cloud->getContentSize().height / 2));
    }
}

void LevelLayer::addSwitchButton(const char* frame, AirLoadType type, const engine::Vec2& position)
{
    engine::MenuItem* item = engine::MenuItemSprite::create(
        engine::Sprite::createWithSpriteFrameName(frame), nullptr,
        [this, type](engine::Ref* sender) { airLoading(sender, type); });
    if (item == nullptr) {
        return;
    }
    item->setPosition(position);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2::ZERO);
    // A band's menu lies in the container, beneath any popup, so it follows
    // the map's input switch like the rest of the map (on before the map's
    // listener exists, as the listener starts).
    menu->setEnabled(touchListener == nullptr || touchListener->isEnabled());
    containLayer->addChild(menu, 0);
    switchMenus.push_back(menu);
}

void LevelLayer::addEffects()
{
    WorldDecorations::addTo(LevelType, containLayer, decorations);
    if (LevelType == 0) {
        addFish();
    }
}

void LevelLayer::addItems()
{
    CounterUtility* save = CounterUtility::getInstance();
    const int levels = save->getLevelNum();
    const int maxUnlocked = save->getMaxUnlockLevel();
    const int firstLevel = kLevelsPerWorld * LevelType + 1;
    if (levels < firstLevel) {
        return;
    }
    save->setGiveHearts(0);
    for (int level = firstLevel; level < firstLevel + kLevelsPerWorld && level <= levels; ++level) {
        if (hasLevelPosition(level)) {
            addLevelButton(level, maxUnlocked);
        }
    }
}

void LevelLayer::addLevelButton(int level, int maxUnlocked)
{
    const engine::RefPtr<CellData> record = CounterUtility::getInstance()->getCellInfoOf(level);
    engine::Sprite* button = LevelButton::create(*record);
    button->setPosition(getLevelPosition(level));
    levelButtons.insert(level - 1, button);
    containLayer->addChild(button, kButtonZ);
    if (level == maxUnlocked && !record->locked && IsNeedMove) {
        markWalkTarget(button);
    }
}

void LevelLayer::markWalkTarget(engine::Sprite* button)
{
    // The newest level waits under a closed marker until the unlock walk opens it.
    button->setOpacity(0);
    walkMarker = ScreenParts::frameSprite("PassMarking_Close.png", button->getPosition());
    containLayer->addChild(walkMarker, 0);
    acquireAnimation = ScreenAnimation::playFile("acquire.json", containLayer, button->getPosition());
    if (engine::Node* root = acquireAnimation->getRootNode()) {
        root->setVisible(false);
    }
    acquireAnimation->setFinishHandler([this](AAObject*) { ScreenAnimation::discard(acquireAnimation); });
}

void LevelLayer::addScrollLayer()
{
    scrollView = ScrollViewWithNoSwallow::create();
    scrollView->setPosition(engine::Vec2::ZERO);
    scrollView->setInertiaScrollEnabled(true);
    scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    scrollView->setBounceEnabled(false);
    scrollView->setContentSize(getContentSize());
    scrollView->setInnerContainerSize(containLayer->getContentSize());
    scrollView->setTouchEnabled(true);
    scrollView->jumpToBottom();
    scrollView->addChild(containLayer);
    addChild(scrollView, 0);
}

void LevelLayer::addEventListener()
{
    touchListener = engine::listenToTouches(this, engine::SwallowTouches::No,
                                            {&LevelLayer::onTouchBegin, &LevelLayer::onTouchMove, &LevelLayer::onTouchEnd});
}

bool LevelLayer::isLevelLocked(int level)
{
    return CounterUtility::getInstance()->getCellInfoOf(level)->locked;
}

bool LevelLayer::isPopupOpen(const engine::Node* except) const
{
    for (const engine::Node* child : getChildren()) {
        if (child != except && child->getLocalZOrder() >= kPopupZ) {
            return true;
        }
    }
    return false;
}

bool LevelLayer::onTouchBegin(engine::Touch* touch, engine::Event* /*event*/)
{
    touchMoved = false;
    touchStart = touch->getLocation();
    if (containLayer == nullptr) {
        engine::log("containLayer == null error");
        return false;
    }
    // Whatever is open over the map has the touch.
    if (isPopupOpen()) {
        return false;
    }
    const engine::Vec2 point = containLayer->convertToNodeSpace(touch->getLocation());
    for (const auto& entry : levelButtons) {
        engine::Sprite* button = entry.second;
        const engine::Size size = button->getContentSize();
        const engine::Rect area(button->getPositionX() - size.width / 2, button->getPositionY() - size.height / 2,
                                size.width, size.height);
        if (area.containsPoint(point)) {
            touchedLevel = button->getTag();
            if (!isLevelLocked(touchedLevel)) {
                button->setScale(kPressedScale);
            }
            return true;
        }
    }
    return false;
}

void LevelLayer::onTouchMove(engine::Touch* touch, engine::Event* /*event*/)
{
    if (std::fabs(touchStart.y - touch->getLocation().y) > kTapLimit) {
        touchMoved = true;
        resetButtonScales();
    }
}

void LevelLayer::onTouchEnd(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    resetButtonScales();
    if (!touchMoved && !isLevelLocked(touchedLevel)) {
        addEnterGameLayer(touchedLevel);
    }
}

void LevelLayer::resetButtonScales()
{
    for (const auto& entry : levelButtons) {
        entry.second->setScale(1.0f);
    }
}

void LevelLayer::setLevelLayerTouchEnabled(bool enabled)
{
    if (enabled && (isSwitchingWorld || openWaitingPopup())) {
        return;
    }
    if (engine::Menu* menu = hud->getHudMenu()) {
        menu->setEnabled(enabled);
    }
    if (touchListener != nullptr) {
        touchListener->setEnabled(enabled);
    }
    for (engine::Menu* band : switchMenus) {
        band->setEnabled(enabled);
    }
    if (scrollView != nullptr) {
        scrollView->setTouchEnabled(enabled);
    }
    // The new-player task bar's own menu.
    if (auto* taskMenu = dynamic_cast<engine::Menu*>(getChildByTag(1))) {
        taskMenu->setEnabled(enabled);
    }
}

void LevelLayer::restoreInput(const engine::Node* closing)
{
    if (!isPopupOpen(closing)) {
        setLevelLayerTouchEnabled(true);
    }
}

void LevelLayer::openWhenNoPopup(const std::function<void()>& open, const engine::Node* closing)
{
    if (isPopupOpen(closing)) {
        waitingPopups.push_back(open);
    } else {
        open();
    }
}

bool LevelLayer::openWaitingPopup()
{
    if (waitingPopups.empty()) {
        return false;
    }
    const std::function<void()> open = waitingPopups.front();
    waitingPopups.pop_front();
    open();
    return true;
}

bool LevelLayer::isLevelLayerTouchEnabled() const
{
    return touchListener != nullptr && touchListener->isEnabled();
}

float LevelLayer::countPercentLevel(int level) const
{
    const float screenHeight = windowSize().height;
    const float contentHeight = containLayer != nullptr ? containLayer->getContentSize().height : 0.0f;
    const float y = getLevelPosition(level).y;
    if (y <= screenHeight / 2) {
        return 100.0f;
    }
    if (y >= screenHeight / 2 + (contentHeight - screenHeight)) {
        return 0.0f;
    }
    return 100.0f - (y - screenHeight / 2) / (contentHeight - screenHeight) * 100.0f;
}

void LevelLayer::addEnterGameLayer(int level)
{
    EnterGameLayer* dialog = EnterGameLayer::create(level);
    addChild(dialog, kPopupZ);
    setLevelLayerTouchEnabled(false);
    GameUtil::runLayerScaleAction(dialog, [] {});
}

engine::Node* LevelLayer::makeCloudCurtain()
{
    engine::Node* curtain = engine::Layer::create();
    engine::Sprite* lower = pictureAt("cloud3.png", engine::Vec2::ZERO, engine::Vec2::ZERO);
    curtain->addChild(lower, 0);
    curtain->addChild(pictureAt("cloud2.png", engine::Vec2::ZERO, engine::Vec2(0.0f, lower->getContentSize().height)),
                      0);
    return curtain;
}

void LevelLayer::airLoading(engine::Ref* sender, AirLoadType type)
{
    if (auto* button = dynamic_cast<engine::MenuItem*>(sender)) {
        button->setEnabled(false);
    }
    playButtonSound();
    // Nothing on the map answers until the new world is built and the curtain
    // is open, and nothing the old world queued on its arrival runs on.
    setLevelLayerTouchEnabled(false);
    isSwitchingWorld = true;
    stopActionByTag(kArrivalStepsTag);
    const float direction = type == AirLoadTypeNext ? -1.0f : 1.0f;
    const float screenHeight = windowSize().height;
    engine::Node* curtain = makeCloudCurtain();
    if (type == AirLoadTypeNext) {
        LevelType += 1;
        scrollView->scrollToTop(kJumpSeconds, true);
        curtain->setPosition(0.0f, screenHeight);
    } else {
        LevelType -= 1;
        scrollView->scrollToBottom(kJumpSeconds, true);
        const float cloudHeight = curtain->getChildren().at(0)->getContentSize().height;
        curtain->setPosition(0.0f, -2.0f * cloudHeight);
    }
    IsNeedMove = false;
    NextLevel = 0;
    addChild(curtain, 0);
    const engine::Vec2 closing(0.0f, screenHeight * direction);
    scrollView->runAction(engine::Sequence::create(
        engine::MoveBy::create(kCurtainSeconds, closing),
        engine::CallFunc::create([this, type, curtain] { rebuildWorld(type, curtain); }, this)));
    curtain->runAction(engine::MoveBy::create(kCurtainSeconds, closing));
}

void LevelLayer::rebuildWorld(AirLoadType type, engine::Node* curtain)
{
    discardWorldAnimations();
    walkMarker = nullptr;
    switchMenus.clear();
    scrollView->removeAllChildrenWithCleanup(true);
    scrollView->removeFromParentAndCleanup(true);
    levelButtons.clear();
    addBack();
    addEffects();
    addItems();
    addScrollLayer();
    addBird();
    setLevelLayerTouchEnabled(false);
    if (type == AirLoadTypePrevious) {
        scrollView->scrollToTop(kJumpSeconds, true);
    }
    const float direction = type == AirLoadTypeNext ? -1.0f : 1.0f;
    const float curtainHeight = curtain->getContentSize().height;
    const engine::Vec2 opening(0.0f, curtainHeight * direction);
    scrollView->setPosition(0.0f, -curtainHeight * direction);
    scrollView->runAction(engine::Sequence::create(engine::MoveBy::create(kCurtainSeconds, opening),
                                                   engine::CallFunc::create(
                                                       [this] {
                                                           isSwitchingWorld = false;
                                                           if (!isPopupOpen()) {
                                                               setLevelLayerTouchEnabled(true);
                                                           }
                                                       },
                                                       this)));
    curtain->runAction(
        engine::Sequence::create(engine::MoveBy::create(kCurtainSeconds, opening), engine::RemoveSelf::create()));
}

void LevelLayer::discardWorldAnimations()
{
    ScreenAnimation::discard(acquireAnimation);
    ScreenAnimation::discard(fishAnimation);
    while (!decorations.empty()) {
        ScreenAnimation::discard(decorations.back());
        decorations.pop_back();
    }
}

engine::Sprite* LevelLayer::placeAvatar(int maxUnlocked)
{
    engine::Sprite* avatar = ScreenParts::frameSprite("touxiang.png");
    // It stands above the point it is placed at.
    avatar->setAnchorPoint(engine::Vec2(0.5f, -0.8f));
    const bool walksFromPrevious = IsNeedMove && maxUnlocked % kLevelsPerWorld != 1;
    avatar->setPosition(getLevelPosition(walksFromPrevious ? maxUnlocked - 1 : maxUnlocked));
    containLayer->addChild(avatar, kButtonZ);
    auto* bob = engine::MoveBy::create(kBobSeconds, engine::Vec2(0.0f, WinResolutionUtil::getfScaled(20.0f)));
    avatar->runAction(engine::RepeatForever::create(engine::Sequence::create(bob, bob->reverse())));
    return avatar;
}

void LevelLayer::addBird()
{
    CounterUtility* save = CounterUtility::getInstance();
    const int levels = save->getLevelNum();
    const int maxUnlocked = save->getMaxUnlockLevel();
    if (NextLevel > maxUnlocked) {
        NextLevel = maxUnlocked;
    }
    const int firstLevel = kLevelsPerWorld * LevelType + 1;
    if (levels < firstLevel) {
        return;
    }
    engine::Vector<engine::FiniteTimeAction*> steps;
    if (maxUnlocked >= firstLevel && maxUnlocked < firstLevel + kLevelsPerWorld) {
        engine::Sprite* avatar = placeAvatar(maxUnlocked);
        setLevelLayerTouchEnabled(false);
        if (NextLevel == 0 && countPercentLevel(maxUnlocked) != 100.0f) {
            steps.pushBack(engine::DelayTime::create(0.1f));
            steps.pushBack(engine::CallFunc::create([this, maxUnlocked] { scrollToLevel(maxUnlocked, 0.3f); }, this));
        }
        if (IsNeedMove) {
            queueWalk(steps, maxUnlocked, avatar);
        } else {
            queueChoiceWithoutWalk(steps, maxUnlocked);
        }
    }
    if (NextLevel != 0) {
        queueNextLevel(steps, maxUnlocked);
    }
    if (!steps.empty()) {
        engine::Action* arrival = engine::Sequence::create(steps);
        arrival->setTag(kArrivalStepsTag);
        runAction(arrival);
    }
}

void LevelLayer::scrollToLevel(int level, float seconds)
{
    scrollView->scrollToPercentVertical(countPercentLevel(level), seconds, true);
}

// The calls take no time: what each starts runs on while the sequence goes
// on, so the steps fall at 0, 0.5, 1.0 and 1.5 s from the walk's start.
void LevelLayer::queueWalk(engine::Vector<engine::FiniteTimeAction*>& steps, int maxUnlocked, engine::Sprite* avatar)
{
    const engine::RefPtr<engine::Sprite> walker(avatar);
    steps.pushBack(engine::CallFunc::create(
        [this] {
            if (walkMarker != nullptr) {
                walkMarker->runAction(engine::FadeOut::create(kWalkStepSeconds));
            }
            if (acquireAnimation != nullptr && acquireAnimation->getRootNode() != nullptr) {
                acquireAnimation->getRootNode()->setVisible(true);
                acquireAnimation->runDefaultAction();
            }
        },
        this));
    steps.pushBack(engine::DelayTime::create(kWalkStepSeconds));
    steps.pushBack(engine::CallFunc::create(
        [this, maxUnlocked] {
            if (engine::Sprite* button = levelButtons.at(maxUnlocked - 1)) {
                button->runAction(engine::FadeIn::create(kWalkStepSeconds));
            }
        },
        this));
    steps.pushBack(engine::DelayTime::create(kWalkStepSeconds));
    steps.pushBack(engine::CallFunc::create(
        [this, walker, maxUnlocked] {
            walker->runAction(engine::MoveTo::create(kWalkStepSeconds, getLevelPosition(maxUnlocked)));
        },
        this));
    steps.pushBack(engine::CallFunc::create([this, maxUnlocked] { addWaitingAnimation(maxUnlocked); }, this));
    steps.pushBack(engine::DelayTime::create(kWalkStepSeconds));
    steps.pushBack(engine::CallFunc::create(
        [this, maxUnlocked] { openWhenNoPopup([this, maxUnlocked] { openChoiceAfterWalk(maxUnlocked); }); }, this));
}

void LevelLayer::openChoiceAfterWalk(int maxUnlocked)
{
    CounterUtility* save = CounterUtility::getInstance();
    if (save->getNewGuideGift() && maxUnlocked == kTaskGiftLevel) {
        addNewGuideGiftUI(nullptr);
    } else if (save->getNoviceGift() && maxUnlocked == kNoviceGiftLevel) {
        addGiftNovice();
    } else {
        addEnterGameLayer(maxUnlocked);
    }
}

void LevelLayer::queueChoiceWithoutWalk(engine::Vector<engine::FiniteTimeAction*>& steps, int maxUnlocked)
{
    CounterUtility* save = CounterUtility::getInstance();
    const bool isSigninOffered = save->showNoviceGift && save->showSignin &&
                                 engine::UserDefault::getInstance()->getBoolForKey("isNetOpen", false);
    if (save->getNewGuideGift() && maxUnlocked == kTaskGiftLevel) {
        addNewGuideGiftUI(nullptr);
        return;
    }
    if (save->getNoviceGift() && maxUnlocked == kNoviceGiftLevel) {
        addGiftNovice();
        return;
    }
    // On the very first entry the sign-in popup and the guide that follows it have the map.
    if (!isSigninOffered || maxUnlocked > 1) {
        steps.pushBack(engine::CallFunc::create([this, maxUnlocked] { addWaitingAnimation(maxUnlocked); }, this));
    }
    // A popup opened while the map was arriving keeps the map's input off.
    steps.pushBack(engine::CallFunc::create(
        [this] {
            if (!isPopupOpen()) {
                setLevelLayerTouchEnabled(true);
            }
        },
        this));
}

void LevelLayer::queueNextLevel(engine::Vector<engine::FiniteTimeAction*>& steps, int maxUnlocked)
{
    const int level = NextLevel;
    steps.pushBack(engine::CallFunc::create([this] { setLevelLayerTouchEnabled(false); }, this));
    steps.pushBack(engine::DelayTime::create(kWalkStepSeconds));
    steps.pushBack(engine::CallFunc::create([this, level] { scrollToLevel(level, kWalkStepSeconds); }, this));
    steps.pushBack(engine::DelayTime::create(kWalkStepSeconds));
    steps.pushBack(engine::CallFunc::create(
        [this, level, maxUnlocked] {
            openWhenNoPopup([this, level, maxUnlocked] {
                if (CounterUtility::getInstance()->getNewGuideGift() && maxUnlocked == kTaskGiftLevel) {
                    addNewGuideGiftUI(nullptr);
                } else {
                    addEnterGameLayer(level);
                }
            });
        },
        this));
}

void LevelLayer::addWaitingAnimation(int maxUnlocked)
{
    const engine::Vec2 place = getLevelPosition(maxUnlocked) + engine::Vec2(2.0f, 0.0f);
    decorations.push_back(ScreenAnimation::playFile("wait.json", containLayer, place));
}

void LevelLayer::addFish()
{
    const long kind = lrand48() % 3;
    const std::string file = "xiaweiyi_fish" + std::to_string(kind + 1) + ".json";
    const engine::Vec2 place = WinResolutionUtil::getPositionWithRelative(
        WinResolutionUtil::getPositionFromWin(kFishPlaces[kind]), WinResolutionUtil::kAnchorBottom);
    fishAnimation = ScreenAnimation::playFile(file, containLayer, place, 1);
    fishAnimation->setFinishHandler([this](AAObject* finished) {
        finished->stopDefaultAction();
        if (engine::Node* root = finished->getRootNode()) {
            root->removeFromParentAndCleanup(true);
        }
        addFish();
        delete finished;
    });
}

void LevelLayer::addNewGuideGiftUI(engine::Ref* /*sender*/)
{
    popups->addNewGuideGiftUI();
}

// The HUD's button opens it over a map that still takes touches.
void LevelLayer::addGiftNovice()
{
    setLevelLayerTouchEnabled(false);
    popups->addGiftNovice();
}

void LevelLayer::httpSignin()
{
    popups->httpSignin();
}

void LevelLayer::addSignin()
{
    popups->addSignin();
}

void LevelLayer::useNewGuide()
{
    if (CounterUtility::getInstance()->getMaxUnlockLevel() != 1) {
        return;
    }
    NewGuideLayer* guide = NewGuideLayer::create(1, NewGuideAppearTypeLevelMap);
    addChild(guide, kPopupZ);
    guide->startGuide();
}

// A level the map does not show has no area: the overlay passes the step.
std::vector<engine::Rect> LevelLayer::getGuideTouchRectByTag(int tag)
{
    engine::Sprite* button = levelButtons.at(tag - 1);
    if (button == nullptr) {
        return {};
    }
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre = containLayer->convertToWorldSpace(button->getPosition());
    return {engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height)};
}

void LevelLayer::startGuide()
{
    scrollView->setEnabled(false);
}

void LevelLayer::finishGuide(NewGuide* step)
{
    if (levelButtons.at(step->getTag() - 1) != nullptr) {
        addEnterGameLayer(step->getTag());
        return;
    }
    scrollView->setEnabled(true);
    setLevelLayerTouchEnabled(true);
}

void LevelLayer::addUI()
{
    hud->addUI();
}

void LevelLayer::addNewGuideGift()
{
    hud->addNewGuideGift();
}

void LevelLayer::refreshHearts()
{
    hud->refreshHearts();
}

void LevelLayer::refreshAddHeartLabel()
{
    hud->refreshAddHeartLabel();
}

void LevelLayer::refreshAddHeartLabel(int hearts)
{
    hud->refreshAddHeartLabel(hearts);
}

void LevelLayer::refreshHeartTimeLabel()
{
    hud->refreshHeartTimeLabel();
}

void LevelLayer::refreshGoldCount()
{
    hud->refreshGoldCount();
}

void LevelLayer::refreshGoldCount(int gold)
{
    hud->refreshGoldCount(gold);
}

void LevelLayer::refreshShopIcon()
{
    hud->refreshShopIcon();
}

void LevelLayer::removeNewGuideUI()
{
    hud->removeNewGuideUI();
}

void LevelLayer::itemBackCB(engine::Ref* /*sender*/)
{
    playButtonSound();
    hud->getHudMenu()->setEnabled(false);
    engine::Director::getInstance()->replaceScene(MainScene::create());
}

void LevelLayer::addMoneyItemCB_Fake(engine::Ref* /*sender*/) {}

void LevelLayer::addShopLayer(ShopType type, std::vector<char>* reply)
{
    popups->addShopLayer(type, reply);
}

void LevelLayer::addHeartItemCB(engine::Ref* /*sender*/)
{
    playButtonSound();
    setLevelLayerTouchEnabled(false);
    addShopLayer(ShopTypeHeart, nullptr);
}

void LevelLayer::addGift1(engine::Ref* /*sender*/)
{
    playButtonSound();
    setLevelLayerTouchEnabled(false);
    popups->addGift(GiftTypePack, nullptr);
}

void LevelLayer::addGoldFromVideo(engine::Ref* sender)
{
    if (engine::UserDefault::getInstance()->getIntegerForKey("userdefault_ad_count_shop", 0) <= 0) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) {
            item->setEnabled(false);
        }
    }
    playButtonSound();
    hud->setVideoFromMap();
    GameUtil::playVideo();
}
