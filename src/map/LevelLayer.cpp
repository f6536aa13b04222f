/*
 * Builds and runs the level map of one world. init stores the world and creates the helpers,
 * onEnter builds the scene in a fixed order, and rebuildWorld repeats the world's part of it after
 * a world switch. Pages, buttons and decorations hang in containLayer, which scrolls inside
 * scrollView, so touches and guide areas are converted between its space and the screen's. Taps go
 * through the touch listener to the entry dialog. HUD, popup, server reply and walk calls are
 * passed on to the helper objects. setLevelLayerTouchEnabled is the gate for the map's input, and
 * popups close it while they are open.
 */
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
#include "map/MapPopupQueue.h"
#include "map/MapPopups.h"
#include "map/MainScene.h"
#include "map/LevelButton.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ScreenParts.h"
#include "map/ScrollViewWithNoSwallow.h"
#include "map/UnlockWalk.h"
#include "map/WorldDecorations.h"
#include "map/WorldSwitch.h"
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

// Set by init and cleared by the destructor only if it still names the dying map. When one map
// replaces another, the new one may register before the old one is destroyed.
LevelLayer* instance = nullptr;

// Vertical finger travel, from the touch's start, above which a tap becomes a drag. Sideways
// travel is not counted.
constexpr float kTapLimit = 9.0f;
constexpr float kPressedScale = 1.2f;
constexpr int kPagesPerWorld = 3;

// Layout places of the fish, indexed by the same number that picks the fish's file, so the order
// must match the numbered files.
const engine::Vec2 kFishPlaces[] = {{440.5f, 1137.5f}, {350.5f, 1439.5f}, {525.5f, 513.5f}};

struct WorldLook {
    const char* prefix;
    const char* music;
};

// Indexed by LevelType. The prefix starts the page picture names, as in "yamaxun" + "02.png". A
// new row needs kWorldCount raised with it, since addBack checks the world against that count.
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

// Anything that is not an array, and an element that is missing or not a number, reads as 0, so a
// damaged position entry yields a coordinate instead of an error.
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

// walk is still needed by discardWorldAnimations, so it is left to the member destruction that
// follows this body.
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

// The helpers are constructed before the world is stored, so a constructor that asked for the
// level type would read the default 0. No nodes are built here; that waits for onEnter.
bool LevelLayer::init(int levelType, bool isNeedMove, int nextLevel)
{
    if (!Layer::init()) {
        return false;
    }
    instance = this;
    hud = std::make_unique<LevelHud>(this);
    popups = std::make_unique<MapPopups>(this);
    popupQueue = std::make_unique<MapPopupQueue>(*this, kPopupZ);
    worldSwitch = std::make_unique<WorldSwitch>(*this, [this] { rebuildWorld(); });
    walk = std::make_unique<UnlockWalk>(*this, decorations);
    setIsNeedMove(isNeedMove);
    setLevelType(levelType);
    setNextLevel(nextLevel);
    return true;
}

// The order matters. parsePosition supplies the page height and the level places, addBack creates
// the container that effects and buttons go into, and addScrollLayer reads the container's
// finished size. addItems marks the walk target before addBird runs, and the entry popup comes
// last because it switches off input that must exist by then.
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

// Opens at most one popup by itself. The avatar's sequence has first claim, then the sign-in, then
// the novice gift.
void LevelLayer::openEntryPopup()
{
    CounterUtility* save = CounterUtility::getInstance();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    if (save->getNoviceGift() && save->getMaxUnlockLevel() == UnlockWalk::kNoviceGiftLevel) {
        return;  // the avatar's sequence opens the novice gift
    }
    if (settings->getBoolForKey("isNetOpen", false) && save->showSignin &&
        !settings->getStringForKey("check_bonus", "").empty()) {
        // Input goes off at once, not when the popup appears, so no level can be tapped during the
        // 0.3 second delay.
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

// The item and count are dropped here; the popups get only the sender.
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

// Fills levelPositions for the levels of all worlds at once, which is why a world switch does not
// need to run it again.
void LevelLayer::parsePosition()
{
    Json::Value root;
    GameJson::parse(engine::FileUtils::getInstance()->getStringFromFile("level_position.json"), root);
    const Json::Value* places = GameJson::member(root, "levelData");
    const Json::ArrayIndex placeCount = places != nullptr && places->isArray() ? places->size() : 0;
    levelPositions.clear();
    // This sprite only serves to measure a page. Its height, cut to a whole number, stands for the
    // pages of every world, so all page pictures must share it. If the picture can't be loaded the
    // height is 0.
    const engine::Sprite* bottomPage = engine::Sprite::create("xiaweiyi03.png");
    pageHeight = bottomPage != nullptr ? static_cast<int>(bottomPage->getContentSize().height) : 0;
    const int levels = CounterUtility::getInstance()->getLevelNum();
    int unplaced = 0;
    for (int index = 0; index < levels; ++index) {
        // Every world uses the same 25 places.
        const Json::ArrayIndex place = static_cast<Json::ArrayIndex>(index % kLevelsPerWorld);
        // A level beyond the file's list gets no entry, and addItems then makes no button for it.
        // With 20 places, level 23 (index 22) is skipped, and so is level 48, whose index 47 also
        // gives place 22.
        if (place >= placeCount) {
            ++unplaced;
            continue;
        }
        // An entry without "pos" still counts as placed: it gets layout point (0, 0) and its
        // button is shown there.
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

// A level without a place returns a default vector, which can't be told from a real place there;
// hasLevelPosition gives the certain answer.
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
    // A world outside the table gets no music and an empty prefix instead of a read past the
    // table's end.
    const bool isWorld = LevelType >= 0 && LevelType < kWorldCount;
    const std::string prefix = isWorld ? kWorlds[LevelType].prefix : "";
    if (isWorld) {
        audio->playBackgroundMusic(kWorlds[LevelType].music, true);
    }
    const float centreX = windowSize().width / 2;
    // Pages are stacked from the bottom up while the files are numbered from the top down: page 0
    // shows "03" at height 0 and page 2 shows "01" at twice the page height.
    for (int page = 0; page < kPagesPerWorld; ++page) {
        const std::string file = prefix + "0" + std::to_string(kPagesPerWorld - page) + ".png";
        engine::Sprite* picture =
            ScreenParts::pictureSprite(file, engine::Vec2(centreX, static_cast<float>(page * pageHeight)));
        // Anchored at the bottom centre, so the height given above is the page's lower edge.
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        containLayer->addChild(picture, 0);
    }
    const float pagesHeight = static_cast<float>(kPagesPerWorld * pageHeight);
    // The scroll range and countPercentLevel both rely on this height covering all pages.
    containLayer->setContentSize(engine::Size(getContentSize().width, pagesHeight));
    // On before the map's listener exists, as the listener starts.
    worldSwitch->addSwitchBands(pagesHeight, touchListener == nullptr || touchListener->isEnabled());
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
    // Levels count from 1 across the worlds: world 0 holds 1 to 25 and world 1 starts at 26.
    const int firstLevel = kLevelsPerWorld * LevelType + 1;
    if (levels < firstLevel) {
        return;
    }
    save->setGiveHearts(0);
    // The last world may be only partly filled. With 40 levels in the table, world 1 gets buttons
    // for 26 to 40.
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
    // The key is level - 1, as in levelPositions. Lookups by a button's tag must subtract 1.
    levelButtons.insert(level - 1, button);
    containLayer->addChild(button, kButtonZ);
    // Only the newest unlocked level can be the walk's target, and only when this map was created
    // with the walk requested. If its record is still locked, no target is marked.
    if (level == maxUnlocked && !record->locked && IsNeedMove) {
        walk->markWalkTarget(button);
    }
}

void LevelLayer::addScrollLayer()
{
    scrollView = ScrollViewWithNoSwallow::create();
    scrollView->setPosition(engine::Vec2::ZERO);
    scrollView->setInertiaScrollEnabled(true);
    scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    scrollView->setBounceEnabled(false);
    scrollView->setContentSize(getContentSize());
    // Taken from the container, so addBack must have sized it first. The jump to the bottom below
    // needs both sizes in place.
    scrollView->setInnerContainerSize(containLayer->getContentSize());
    scrollView->setTouchEnabled(true);
    scrollView->jumpToBottom();
    scrollView->addChild(containLayer);
    addChild(scrollView, 0);
}

void LevelLayer::addEventListener()
{
    // Touches are not swallowed, so the scroll view can follow the same finger that began on a
    // level button.
    touchListener = engine::listenToTouches(this, engine::SwallowTouches::No,
                                            {&LevelLayer::onTouchBegin, &LevelLayer::onTouchMove, &LevelLayer::onTouchEnd});
}

bool LevelLayer::isLevelLocked(int level)
{
    return CounterUtility::getInstance()->getCellInfoOf(level)->locked;
}

// Claims the touch only when it starts on a level button with no popup open. touchedLevel is
// therefore set whenever the matching move and end calls arrive.
bool LevelLayer::onTouchBegin(engine::Touch* touch, engine::Event* /*event*/)
{
    touchMoved = false;
    touchStart = touch->getLocation();
    if (containLayer == nullptr) {
        engine::log("containLayer == null error");
        return false;
    }
    // Whatever is open over the map has the touch.
    if (popupQueue->isPopupOpen()) {
        return false;
    }
    // In the container's space the scroll offset is already accounted for, so the point compares
    // directly with button positions.
    const engine::Vec2 point = containLayer->convertToNodeSpace(touch->getLocation());
    for (const auto& entry : levelButtons) {
        engine::Sprite* button = entry.second;
        const engine::Size size = button->getContentSize();
        // The area is built around the button's position from its unscaled size, so it presumes a
        // centred anchor.
        const engine::Rect area(button->getPositionX() - size.width / 2, button->getPositionY() - size.height / 2,
                                size.width, size.height);
        if (area.containsPoint(point)) {
            touchedLevel = button->getTag();
            // A locked level still claims the touch but does not grow, and onTouchEnd then opens
            // nothing for it.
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
    // A touch starting at height 500 is still a tap at 491, since 9 is not above the limit, and a
    // drag at 490. Once set, the flag stays until the next touch begins, so moving the finger back
    // does not restore the tap.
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
    // Switching on can be refused: during a world switch, or when a waiting popup opens in its
    // place. The switch is tested first, so no waiting popup is opened while one runs. Switching
    // off always goes through.
    if (enabled && (worldSwitch->isSwitchingWorld() || popupQueue->openWaitingPopup())) {
        return;
    }
    // The parts are checked for null because this can be called before all of them are built.
    if (engine::Menu* menu = hud->getHudMenu()) {
        menu->setEnabled(enabled);
    }
    if (touchListener != nullptr) {
        touchListener->setEnabled(enabled);
    }
    worldSwitch->setBandsEnabled(enabled);
    if (scrollView != nullptr) {
        scrollView->setTouchEnabled(enabled);
    }
    // The new-player task bar's own menu.
    if (auto* taskMenu = dynamic_cast<engine::Menu*>(getChildByTag(1))) {
        taskMenu->setEnabled(enabled);
    }
}

// Goes through setLevelLayerTouchEnabled, so a popup waiting for its turn may open here and input
// stays off.
void LevelLayer::restoreInput(const engine::Node* closing)
{
    if (!popupQueue->isPopupOpen(closing)) {
        setLevelLayerTouchEnabled(true);
    }
}

void LevelLayer::openWhenNoPopup(const std::function<void()>& open, const engine::Node* closing)
{
    popupQueue->openWhenNoPopup(open, closing);
}

// The listener's state stands for the whole map's input, and before the listener exists the answer
// is false.
bool LevelLayer::isLevelLayerTouchEnabled() const
{
    return touchListener != nullptr && touchListener->isEnabled();
}

// With a screen of 1000 and content of 3000, a level at 1500 gives 100 - (1500 - 500) / 2000 * 100
// = 50. Levels within half a screen of either end can't be centred and give 100 or 0.
float LevelLayer::countPercentLevel(int level) const
{
    const float screenHeight = windowSize().height;
    const float contentHeight = containLayer != nullptr ? containLayer->getContentSize().height : 0.0f;
    const float y = getLevelPosition(level).y;
    if (y <= screenHeight / 2) {
        return 100.0f;
    }
    // If the content is no taller than the screen, every height is caught by this test or the one
    // before, so the division below never has a zero divisor.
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

void LevelLayer::airLoading(engine::Ref* sender, AirLoadType type)
{
    playButtonSound();
    worldSwitch->airLoading(sender, type);
}

// Reads LevelType afresh, so the new world must be stored before this runs. The listener and HUD
// are kept; only the world's own nodes are replaced.
void LevelLayer::rebuildWorld()
{
    // The animations go first, while the container their nodes were added to is still in place.
    discardWorldAnimations();
    // The old bands are dropped before addBack registers new ones; they leave the screen with the
    // old container.
    worldSwitch->forgetBands();
    scrollView->removeAllChildrenWithCleanup(true);
    scrollView->removeFromParentAndCleanup(true);
    levelButtons.clear();
    addBack();
    addEffects();
    addItems();
    addScrollLayer();
    addBird();
    // The new scroll view was created with touch on, so input is switched off again until the
    // world switch gives it back.
    setLevelLayerTouchEnabled(false);
}

void LevelLayer::discardWorldAnimations()
{
    walk->discardWorld();
    ScreenAnimation::discard(fishAnimation);
    // Emptied in place and not just forgotten, because each animation has to be discarded before
    // its pointer is dropped.
    while (!decorations.empty()) {
        ScreenAnimation::discard(decorations.back());
        decorations.pop_back();
    }
}

void LevelLayer::addBird()
{
    walk->addBird();
}

void LevelLayer::addFish()
{
    // One number picks both file and place: 1 gives "xiaweiyi_fish2.json" at the second place.
    const long kind = lrand48() % 3;
    const std::string file = "xiaweiyi_fish" + std::to_string(kind + 1) + ".json";
    const engine::Vec2 place = WinResolutionUtil::getPositionWithRelative(
        WinResolutionUtil::getPositionFromWin(kFishPlaces[kind]), WinResolutionUtil::kAnchorBottom);
    fishAnimation = ScreenAnimation::playFile(file, containLayer, place, 1);
    // Runs when the fish's animation ends and starts the next one, so world 0 keeps one fish at a
    // time.
    fishAnimation->setFinishHandler([this](AAObject* finished) {
        finished->stopDefaultAction();
        if (engine::Node* root = finished->getRootNode()) {
            root->removeFromParentAndCleanup(true);
        }
        // The next fish is stored in fishAnimation before the old one is deleted, so the member is
        // not left pointing at a deleted object. The delete comes last because the finished
        // animation may own this handler and the captured map pointer with it.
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

// Does nothing once any level beyond 1 is unlocked, so callers need not check for a new player.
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
    // World space follows the current scroll position, so the area holds only while the map stays
    // still; startGuide sees to that.
    const engine::Vec2 centre = containLayer->convertToWorldSpace(button->getPosition());
    return {engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height)};
}

void LevelLayer::startGuide()
{
    scrollView->setEnabled(false);
}

void LevelLayer::finishGuide(NewGuide* step)
{
    // The same button test as in getGuideTouchRectByTag, so a step without an area on the map also
    // opens no dialog.
    if (levelButtons.at(step->getTag() - 1) != nullptr) {
        addEnterGameLayer(step->getTag());
        return;
    }
    scrollView->setEnabled(true);
    setLevelLayerTouchEnabled(true);
}

// This and the HUD calls below hand over to hud, so code that holds only the map can refresh the
// display.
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
    // Off before the scene is replaced, so another tap on the HUD can't start a second change.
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
    // Input is switched off here by the caller, as with the heart shop above.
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
    // Set before the video starts, so the mark is already in place when its end is reported.
    hud->setVideoFromMap();
    GameUtil::playVideo();
}
