/*
 * Runs the dialog before a level, where the player buys items and starts. init copies the stored
 * stocks into itemCount and the save's enter gold, and taps on the slots change only these working
 * copies. The start button leads through costHearts: storePurchase makes the copies the stored
 * stocks, the hearts are spent and flown, and after the closing animation start queues the
 * purchase for the server and replaces the scene. Leaving by the close button skips storePurchase,
 * so the working copies are not stored.
 */
#include "map/EnterGameLayer.h"

#include <string>
#include <vector>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "foundation/GameConstants.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameUtil.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "foundation/ScreenParts.h"
#include "foundation/StockCount.h"
#include "foundation/StoredGrant.h"
#include "foundation/WinResolutionUtil.h"
#include "map/LevelLayer.h"
#include "map/StoredItemPrices.h"
#include "overlays/TipLayer.h"
#include "overlays/WeaponExplainLayer.h"
#include "play/GameScene.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ListenToTouches.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace {

constexpr int kHeartsFlown = 3;
// Indexed by slot - 1. Each is the first level at which lockSlots opens that slot: slot 1 at level
// 3, slot 2 at 5 and slot 3 at 6. The two rules have to change together.
constexpr int kFreeItemLevels[EnterGameLayer::kSlotCount] = {3, 5, 6};
constexpr float kHandDelaySeconds = 0.4f;
constexpr float kHeartDelaySeconds = 0.2f;
constexpr float kHeartFlightSeconds = 0.8f;
constexpr float kCoinScale = 0.6f;
constexpr const char* kFreeGoldVideoCheck = "freeGoldVideoCheck";

// Kept in layout points, because these constants are built before winResolution has set pixDis;
// flyHearts converts them when it needs them.
const engine::Vec2 kHeartStart(85.75f, 962.75f);
const engine::Vec2 kHeartTarget(420.25f, 284.0f);
// In design units, unlike the two points above: flyHearts subtracts it after they are converted.
const engine::Vec2 kHeartCurveBend(50.0f, 50.0f);

// One x per slot and the row's y, in layout points.
struct SlotRow {
    float x[EnterGameLayer::kSlotCount];
    float y;
};

engine::Vec2 layout(float x, float y)
{
    return WinResolutionUtil::getPositionFromWin(engine::Vec2(x, y));
}

}  // namespace

// One picture per slot, all at the row's y.
struct EnterGameLayer::SlotPictureRow {
    const char* name;
    // True takes the picture through ScreenParts::frameSprite, false through pictureSprite.
    bool isFrame;
    SlotRow at;
    // The tag of slot 1's picture, with the other slots following on; kInvalidTag for a row that
    // is not looked up later.
    int firstTag;
    bool isShown;
    bool isOnlyOnOpenSlots;
    float scale;
};

namespace {

engine::Vec2 slotPoint(const SlotRow& row, int slot)
{
    // Slots count from 1 and the arrays from 0, here and throughout the dialog; slot 0 stands for
    // no slot and must not get this far.
    return layout(row.x[slot - 1], row.y);
}

void playEffect(const char* file)
{
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

engine::Sprite* addPicture(engine::Node* parent, engine::Sprite* sprite, const engine::Vec2& position,
                           int tag = engine::Node::kInvalidTag)
{
    sprite->setPosition(position);
    parent->addChild(sprite, 0, tag);
    return sprite;
}

engine::Label* addNumber(engine::Node* parent, const char* font, int value, const engine::Vec2& position,
                         int tag = engine::Node::kInvalidTag)
{
    engine::Label* label = ScreenParts::fontLabel(font, std::to_string(value), position);
    parent->addChild(label, 0, tag);
    return label;
}

engine::MenuItem* menuItem(engine::Menu* menu, engine::MenuItem* item, const engine::Vec2& position)
{
    item->setPosition(position);
    menu->addChild(item);
    return item;
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

}  // namespace

EnterGameLayer* EnterGameLayer::create(int level)
{
    return engine::createAndInit<EnterGameLayer>(level);
}

EnterGameLayer::~EnterGameLayer()
{
    // The listener calls methods of this object, so it has to leave the dispatcher before the
    // object is gone.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
    ScreenAnimation::discard(handAnimation);
    ScreenAnimation::discard(costHeartsAnimation);
}

bool EnterGameLayer::init(int levelToEnter)
{
    if (!Layer::init()) {
        return false;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // The cast relies on the item types 1 to 3 being the slots' own numbers; addVideoReward
        // counts on the same match.
        itemPrice[slot - 1] = StoredItemPrices::getPrice(static_cast<ShopNewItemType>(slot));
    }
    CounterUtility* save = CounterUtility::getInstance();
    level = levelToEnter;
    maxUnlockLevel = save->getMaxUnlockLevel();
    // The order of the steps from here on matters. addItems may switch this listener off for the
    // hand guide, and addProps reads the counts and the locks, so the listener, itemCount and
    // lockSlots all come before them.
    addTouchListener();
    itemCount[0] = save->getCurrentBoom();
    itemCount[1] = save->getCurrentColor();
    itemCount[2] = save->getCurrentMock();
    // The gold the dialog spends from. Purchases lower this number, and the stored gold stays as
    // it is until storePurchase.
    save->setEnterGoldNum(save->getCurrentGold());
    lockSlots();
    addItems();
    addProps();
    setScale(0.1f);
    return true;
}

void EnterGameLayer::addTouchListener()
{
    touchListener = engine::listenToTouches(
        this, engine::SwallowTouches::No,
        {&EnterGameLayer::onTouchBegin, &EnterGameLayer::onTouchMove, &EnterGameLayer::onTouchEnd});
}

// The in-level HUD locks its item buttons by the same rule.
void EnterGameLayer::lockSlots()
{
    // The first locked slot; every slot from it on is locked. At maxUnlockLevel 4 it is 2, so slot
    // 1 is open and slots 2 and 3 are locked. From level 6 on it is 4, past the last slot, and
    // nothing is locked.
    const int lockedFrom = maxUnlockLevel == 1 || maxUnlockLevel == 2   ? 1
                           : maxUnlockLevel == 3 || maxUnlockLevel == 4 ? 2
                           : maxUnlockLevel == 5                        ? 3
                                                                        : kSlotCount + 1;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        itemLocked[slot - 1] = slot >= lockedFrom;
    }
}

bool EnterGameLayer::isHandGuideLevel() const
{
    const bool isGuideLevel = maxUnlockLevel == 1 || maxUnlockLevel == 3 || maxUnlockLevel == 5 ||
                              maxUnlockLevel == 6 || maxUnlockLevel == 7;
    // Only the newest unlocked level is guided; replaying level 3 with level 5 unlocked shows no
    // hand.
    return isGuideLevel && level == maxUnlockLevel;
}

void EnterGameLayer::addItems()
{
    // The dim layer grows with the dialog from a tenth of its size.
    engine::LayerColor* dim = engine::LayerColor::create(kBlackDim);
    dim->setScale(kDimScaleWide);
    addChild(dim);
    addPicture(this, ScreenParts::frameSprite("start_game_back.png"), layout(384.75f, 510.25f), kBackTag);
    addStars();
    addPicture(this, ScreenParts::pictureSprite("guanka.png"), layout(346.75f, 621.0f));
    addNumber(this, "guankashu.fnt", level, layout(428.25f, 621.0f));
    addMenu();
    if (isHandGuideLevel()) {
        addHandGuide();
    }
}

void EnterGameLayer::addStars()
{
    CellData* record = CounterUtility::getInstance()->getCellInfoOf(level);
    const int stars = record->currentStar;
    record->release();
    const engine::Vec2 yellow[] = {layout(288.75f, 744.0f), layout(387.25f, 758.25f), layout(489.5f, 747.25f)};
    const engine::Vec2 grey[] = {layout(289.0f, 737.0f), layout(387.0f, 754.5f), layout(489.0f, 737.75f)};
    for (int star = 1; star <= 3; ++star) {
        // With two stars won, stars 1 and 2 use yellowstar01.png and yellowstar02.png and star 3
        // uses greystar03.png. The yellow and grey pictures have places of their own, hence the
        // two tables.
        const bool isWon = star <= stars;
        const std::string name = (isWon ? "yellowstar0" : "greystar0") + std::to_string(star) + ".png";
        addPicture(this, ScreenParts::frameSprite(name), isWon ? yellow[star - 1] : grey[star - 1]);
    }
}

void EnterGameLayer::addMenu()
{
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, an item's position is also a position in the dialog;
    // addHandGuide places the hand by startItem's on that ground.
    menu->setPosition(engine::Vec2::ZERO);
    explainItem = menuItem(menu,
                           engine::MenuItemSprite::create(ScreenParts::pictureSprite("explain.png"), nullptr,
                                                          [this](engine::Ref*) { explain(); }),
                           layout(239.5f, 554.5f));
    closeItem = menuItem(menu, ScreenParts::frameButton("close.png", "close1.png", [this](engine::Ref*) { close(); }),
                         layout(611.5f, 722.75f));
    startItem = menuItem(menu,
                         ScreenParts::pictureButton("start_game.png", "start_game1.png",
                                                    [this](engine::Ref*) { costHearts(); }),
                         layout(387.75f, 276.25f));
    // setTouchEnabled finds the menu again by this tag.
    addChild(menu, 0, kMenuTag);
}

// Only the start button works while the hand points at it.
void EnterGameLayer::addHandGuide()
{
    explainItem->setEnabled(false);
    closeItem->setEnabled(false);
    touchListener->setEnabled(false);
    handAnimation = ScreenAnimation::load("hand.json");
    // The hand is optional: when it does not load, the other controls are still off and the start
    // button still works.
    if (handAnimation) {
        handAnimation->getRootNode()->setPosition(startItem->getPosition());
        addChild(handAnimation->getRootNode(), 1);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kHandDelaySeconds),
                                       engine::CallFunc::create([this] { runHandAnimation(); })));
}

void EnterGameLayer::runHandAnimation()
{
    if (handAnimation) {
        handAnimation->runDefaultAction();
    }
}

void EnterGameLayer::addProps()
{
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        addSlotPicture(slot);
    }
    // Row after row, so later rows are drawn over earlier ones.
    const SlotPictureRow rowsBeforePrices[] = {
        {"prop1.png", true, {{235.5f, 386.0f, 536.0f}, 451.25f}, 1, true, false, 1.0f},
        {"prop2.png", true, {{235.5f, 386.0f, 536.0f}, 417.5f}, kFirstExtraFrameTag, false, false, 1.0f},
    };
    // The rows that start hidden have tags, by which they can be found and shown later. The last
    // two rows belong to the item count, which a locked slot does not have, so they are left out
    // there.
    const SlotPictureRow rowsAfterPrices[] = {
        {"jinbi_11.png", true, {{200.0f, 350.0f, 500.0f}, 413.0f}, kFirstCoinTag, true, false, kCoinScale},
        {"inuse.png", false, {{236.0f, 386.0f, 536.0f}, 410.5f}, kFirstInUseTag, false, false, 1.0f},
        {"click.png", true, {{236.0f, 386.0f, 536.0f}, 410.5f}, kFirstClickTag, false, false, 1.0f},
        {"choose.png", true, {{277.5f, 428.0f, 578.5f}, 425.5f}, kFirstChooseTag, false, false, 1.0f},
        {"number.png", true, {{269.25f, 419.75f, 569.75f}, 507.5f}, engine::Node::kInvalidTag, true, true, 1.0f},
        {"add.png", false, {{275.25f, 425.75f, 575.75f}, 440.5f}, engine::Node::kInvalidTag, true, true, 1.0f},
    };
    for (const SlotPictureRow& row : rowsBeforePrices) {
        addSlotPictureRow(row);
    }
    // Placed between the two groups of rows, so the prices lie over the slot frames and under the
    // coins and the in-use pictures.
    const SlotRow prices{{243.5f, 393.5f, 543.5f}, 410.5f};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        addNumber(this, "jiage.fnt", itemPrice[slot - 1], slotPoint(prices, slot), kFirstPriceTag + slot - 1);
    }
    for (const SlotPictureRow& row : rowsAfterPrices) {
        addSlotPictureRow(row);
    }
    const SlotRow counts{{272.25f, 422.75f, 572.75f}, 507.5f};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // A locked slot gets no label, and showCount passes over a slot without one.
        if (!itemLocked[slot - 1]) {
            countLabel[slot - 1] = addNumber(this, "propnumber.fnt", itemCount[slot - 1], slotPoint(counts, slot));
        }
    }
    // Has to come last, as it finds by tag the pictures that the rows above have added.
    showFreeItem();
}

void EnterGameLayer::addSlotPictureRow(const SlotPictureRow& row)
{
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (row.isOnlyOnOpenSlots && itemLocked[slot - 1]) {
            continue;
        }
        // The first row starts at tag 1, so the tags of its frames are the slot numbers 1 to 3.
        // The touch methods depend on this when they call getChildByTag(slot).
        const int tag = row.firstTag == engine::Node::kInvalidTag ? row.firstTag : row.firstTag + slot - 1;
        engine::Sprite* sprite =
            row.isFrame ? ScreenParts::frameSprite(row.name) : ScreenParts::pictureSprite(row.name);
        engine::Sprite* picture = addPicture(this, sprite, slotPoint(row.at, slot), tag);
        picture->setVisible(row.isShown);
        picture->setScale(row.scale);
    }
}

void EnterGameLayer::addSlotPicture(int slot)
{
    const char* const pictures[] = {"zhadan.png", "caiseqiu.png", "fangxiangbiao.png"};
    const engine::Vec2 places[] = {layout(248.5f, 479.75f), layout(385.0f, 467.0f), layout(538.25f, 469.5f)};
    // Only slot 1's lock has a place of its own; the other two sit where the item's picture would
    // be.
    const engine::Vec2 lockPlaces[] = {layout(235.75f, 467.0f), places[1], places[2]};
    if (itemLocked[slot - 1]) {
        addPicture(this, ScreenParts::frameSprite("start_game_lock.png"), lockPlaces[slot - 1]);
    } else {
        addPicture(this, ScreenParts::frameSprite(pictures[slot - 1]), places[slot - 1]);
    }
}

// The level's guide hands this item out itself; the dialog only shows it in use.
void EnterGameLayer::showFreeItem()
{
    if (level != maxUnlockLevel) {
        return;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (kFreeItemLevels[slot - 1] != level) {
            continue;
        }
        // Hiding the frame does not stop purchases by itself, since the touch methods look only at
        // its bounding box. The levels in kFreeItemLevels are all hand-guide levels too, and there
        // addHandGuide has switched the touch listener off. A free level added without a guide
        // would leave the slot on sale.
        setShown(getChildByTag(slot), false);
        setShown(getChildByTag(kFirstExtraFrameTag + slot - 1), true);
        setShown(getChildByTag(kFirstCoinTag + slot - 1), false);
        setShown(getChildByTag(kFirstClickTag + slot - 1), false);
        setShown(getChildByTag(kFirstInUseTag + slot - 1), true);
    }
}

void EnterGameLayer::setTouchEnabled(bool enabled)
{
    // Input arrives by two ways, slots through the listener and buttons through the menu, so both
    // are switched together.
    touchListener->setEnabled(enabled);
    if (auto* menu = dynamic_cast<engine::Menu*>(getChildByTag(kMenuTag))) {
        menu->setEnabled(enabled);
    }
}

// The slot frames are children of the dialog, so a touch is measured in the
// dialog's own space: the same as the window's once it has popped in.
bool EnterGameLayer::onTouchBegin(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const engine::Node* slotFrame = getChildByTag(slot);
        // Remembered for each slot so that a purchase needs the touch to begin and end on the same
        // one; a finger that slides in from elsewhere buys nothing. Locked slots are recorded too
        // and sorted out in slotUnder.
        slotTouchBegan[slot - 1] = slotFrame && slotFrame->getBoundingBox().containsPoint(point);
    }
    // The touch is claimed even when it hits no slot, so that its end is reported to onTouchEnd.
    return true;
}

void EnterGameLayer::onTouchMove(engine::Touch*, engine::Event*) {}

void EnterGameLayer::onTouchEnd(engine::Touch* touch, engine::Event*)
{
    const int slot = slotUnder(convertToNodeSpace(touch->getLocation()));
    CounterUtility* save = CounterUtility::getInstance();
    // The only test that the gold suffices, as buy does not check again. Gold equal to the price
    // is enough and leaves 0. The test for slot 0 must stay first, or the price would be read at
    // index -1.
    if (slot != 0 && save->getEnterGoldNum() < itemPrice[slot - 1]) {
        askForGold();
        return;
    }
    if (slot != 0) {
        buy(slot);
    }
    if (LevelLayer* map = levelLayer()) {
        map->refreshGoldCount(save->getEnterGoldNum());
    }
}

int EnterGameLayer::slotUnder(const engine::Vec2& point) const
{
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const engine::Node* slotFrame = getChildByTag(slot);
        if (!itemLocked[slot - 1] && slotTouchBegan[slot - 1] && slotFrame &&
            slotFrame->getBoundingBox().containsPoint(point)) {
            return slot;
        }
    }
    // No slot: the touch ended outside the frames, on a locked slot, or on another slot than it
    // began on.
    return 0;
}

void EnterGameLayer::buy(int slot)
{
    CounterUtility* save = CounterUtility::getInstance();
    // Gold and count change together and only in the working copies, so nothing has to be undone
    // in the save if the player closes the dialog.
    save->setEnterGoldNum(save->getEnterGoldNum() - itemPrice[slot - 1]);
    ++itemCount[slot - 1];
    showCount(slot);
}

void EnterGameLayer::showCount(int slot)
{
    if (engine::Label* label = countLabel[slot - 1]) {
        label->setString(std::to_string(itemCount[slot - 1]));
    }
}

void EnterGameLayer::askForGold()
{
    CounterUtility::getInstance()->isVideoUpGold();
    // The prompt runs this for its close and its video button alike; only
    // once it has gone can the two be told apart.
    TipLayer* prompt = TipLayer::create("Tip", "", [this] {
        scheduleOnce([this](float) { forgetGoldVideoUnlessStarted(); }, 0.0f, kFreeGoldVideoCheck);
    });
    addChild(prompt, 100);
}

// A prompt closed without its video leaves no pending purpose behind, or the
// next video watched on the map would pay the dialog's gold once more. The
// video button leaves the prompt's mark set; its close clears it.
void EnterGameLayer::forgetGoldVideoUnlessStarted()
{
    CounterUtility* save = CounterUtility::getInstance();
    // 2 is the pending purpose that onExit clears as well; any other value is not the dialog's and
    // is left alone.
    if (TipLayer::getInstance() == nullptr && save->getVideoUpPersent() == 2) {
        save->isNotVideoUpPersent();
    }
}

void EnterGameLayer::addVideoReward(int itemId, int count)
{
    if (itemId == ShopNewItemTypeGold) {
        CounterUtility* save = CounterUtility::getInstance();
        // The reward must reach the working copies, because storePurchase writes them over the
        // stored stocks: a reward missing here would be lost from the save at the start of the
        // level.
        save->setEnterGoldNum(StockCount::add(save->getEnterGoldNum(), count));
        if (LevelLayer* map = levelLayer()) {
            map->refreshGoldCount(save->getEnterGoldNum());
        }
    } else if (itemId >= 1 && itemId <= kSlotCount) {
        itemCount[itemId - 1] = StockCount::add(itemCount[itemId - 1], count);
        showCount(itemId);
    }
}

void EnterGameLayer::costHearts()
{
    playEffect("button.mp3");
    HeartSystemUtil* hearts = HeartSystemUtil::getInstance();
    // The hearts are looked at before the purchase is stored, so a player who is short of them
    // does not pay for items and then fail to start. If storing fails, no heart is spent and the
    // dialog stays open with its working copies, ready for another try.
    if (hearts->getCurHearts() >= HeartSystemUtil::kHeartsPerLevel && !storePurchase()) {
        return;
    }
    if (!hearts->useHeart()) {
        playEffect("level_nohearts.mp3");
        if (LevelLayer* map = levelLayer()) {
            map->addShopLayer(ShopTypeHeart, nullptr);
        }
        playEffect("button.mp3");
        // The map's input is not given back here, since the heart shop has just been opened on the
        // map.
        leave(false);
        return;
    }
    // Stays off from here until the scene is replaced; a second tap on start would store the
    // purchase and spend hearts again.
    setTouchEnabled(false);
    flyHearts();
}

void EnterGameLayer::flyHearts()
{
    // The start point is tied to the top edge and moves out with it on a tall screen, while the
    // target stays with the centred dialog.
    const engine::Vec2 from = WinResolutionUtil::getPositionWithRelative(
        WinResolutionUtil::getPositionFromWin(kHeartStart), WinResolutionUtil::kAnchorTop);
    const engine::Vec2 to = WinResolutionUtil::getPositionFromWin(kHeartTarget);
    // The end point comes first, then the two control points, each 50 units to the left of and
    // below its end of the flight.
    const engine::BezierConfig curve{to, from - kHeartCurveBend, to - kHeartCurveBend};
    for (int heart = 0; heart < kHeartsFlown; ++heart) {
        engine::Sprite* sprite = addPicture(this, ScreenParts::frameSprite("smallheart.png"), from);
        engine::FiniteTimeAction* landing = nullptr;
        // Only the first heart sets off what follows. It lands after 0.8 seconds, the others after
        // 1.0 and 1.2, so the closing animation begins while they are still in flight.
        if (heart == 0) {
            landing = engine::CallFunc::create([this] { playCostHeartsAnimation(); });
        }
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kHeartDelaySeconds * heart),
                                                   engine::BezierTo::create(kHeartFlightSeconds, curve), landing));
    }
}

void EnterGameLayer::playCostHeartsAnimation()
{
    playEffect("level_costHeart.mp3");
    costHeartsAnimation = ScreenAnimation::load("costHearts.json");
    // Without its animation the level still starts.
    if (!costHeartsAnimation) {
        start();
        return;
    }
    costHeartsAnimation->getRootNode()->setPosition(WinResolutionUtil::getPositionFromWin(kHeartTarget));
    addChild(costHeartsAnimation->getRootNode());
    // Set before the animation runs, because the level starts only from this handler.
    costHeartsAnimation->setFinishHandler([this](AAObject*) { onCostHeartsAnimationFinished(); });
    costHeartsAnimation->runDefaultAction();
}

void EnterGameLayer::onCostHeartsAnimationFinished()
{
    start();
    ScreenAnimation::discard(costHeartsAnimation);
}

void EnterGameLayer::start()
{
    // Uses goldSpent and itemsBought as storePurchase left them, and runs before the scene that
    // holds this dialog is replaced.
    queuePurchase();
    GameUtil::statisticsEnterGame(level);
    CounterUtility* save = CounterUtility::getInstance();
    // The round's record is in place before GameScene::create runs.
    save->setCurrentRoundInfo(save->getCellInfoOf(level));
    engine::Director::getInstance()->replaceScene(GameScene::create());
}

namespace {

struct Stock {
    ShopNewItemType type;
    // Sets the count that the level plays with, in memory; inLevelKey names the stored mark of the
    // same count.
    void (CounterUtility::*setInLevel)(int);
    const char* inLevelKey;
    int (CounterUtility::*getStored)() const;
    void (CounterUtility::*setStored)(int);
};

// In slot order, slot 1 at index 0. It has to match the order in which init fills itemCount, or
// one item's count would be stored as another's.
const Stock kStocks[EnterGameLayer::kSlotCount] = {
    {ShopNewItemTypeBoom, &CounterUtility::setGameBoom, "GameBoom", &CounterUtility::getCurrentBoom,
     &CounterUtility::setCurrentBoom},
    {ShopNewItemTypeColor, &CounterUtility::setGameColor, "GameColor", &CounterUtility::getCurrentColor,
     &CounterUtility::setCurrentColor},
    {ShopNewItemTypeMock, &CounterUtility::setGameMock, "GameMock", &CounterUtility::getCurrentMock,
     &CounterUtility::setCurrentMock},
};

}  // namespace

// The gold and the items are stored as one before the hearts are spent:
// when they cannot be, no gold goes on items the save does not hold, and
// the level does not start.
bool EnterGameLayer::storePurchase()
{
    CounterUtility* save = CounterUtility::getInstance();
    // The stored values are read before the store call, whose change overwrites them; the
    // differences taken further down need the old ones.
    const int goldBefore = save->getCurrentGold();
    int storedBefore[kSlotCount] = {};
    std::vector<StoredGrant::Mark> carried;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        storedBefore[slot] = (save->*kStocks[slot].getStored)();
        // The level's own counts go into the same transaction as marks, but in memory they are set
        // only after it has succeeded. A failure therefore leaves them untouched.
        carried.push_back({kStocks[slot].inLevelKey, itemCount[slot]});
    }
    const bool isStored = StoredGrant::store(
        "the items bought", StoredGrant::Source::Game,
        [this, save] {
            save->setCurrentGold(save->getEnterGoldNum());
            for (int slot = 0; slot < kSlotCount; ++slot) {
                (save->*kStocks[slot].setStored)(itemCount[slot]);
            }
        },
        carried);
    if (!isStored) {
        return false;
    }
    // The stored gold now equals the enter gold. Take 500 gold and a reward of 100 during the
    // dialog: both stand at 600, a purchase of 200 leaves 400, and 600 - 400 gives 200 spent,
    // without the reward.
    goldSpent = goldBefore - save->getCurrentGold();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        (save->*kStocks[slot].setInLevel)(itemCount[slot]);
        // Rewards the map granted during the dialog are in both counts already.
        itemsBought[slot] = itemCount[slot] - storedBefore[slot];
    }
    return true;
}

// The gold spent in the dialog goes to the server as spent and the items bought
// with it as gained: the server checks every later use of an item against its
// own count, and a use it cannot cover would have the game take the server's
// lower counts, losing items the player paid for.
void EnterGameLayer::queuePurchase()
{
    HttpGameData* queue = HttpGameData::getInstance();
    bool anyQueued = false;
    if (goldSpent != 0) {
        queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionSpend, goldSpent);
        anyQueued = true;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Slots where nothing was bought send no entry.
        if (itemsBought[slot] > 0) {
            queue->httpGameDataConfirm(kStocks[slot].type, HttpGameDataConfirmActionGain, itemsBought[slot]);
            anyQueued = true;
        }
    }
    if (anyQueued) {
        // Saved once, after all entries are in: 400 gold spent on items of two kinds makes three
        // entries and one save.
        queue->saveHttpConfirmData();
    }
}

void EnterGameLayer::close()
{
    playEffect("button.mp3");
    leave(true);
}

void EnterGameLayer::leave(bool givesMapInputBack)
{
    // Fetched before the dialog is removed, because afterwards it has no parent to ask.
    LevelLayer* map = levelLayer();
    if (map) {
        // onTouchEnd has been giving the map the enter gold to show; this refresh passes no such
        // value, as purchases that were not stored no longer count.
        map->refreshGoldCount();
    }
    // Removal from the parent may release the last reference to this object; this one keeps it
    // alive until the method returns.
    const engine::RefPtr<EnterGameLayer> keepAlive(this);
    removeFromParentAndCleanup(true);
    if (map && givesMapInputBack) {
        map->setLevelLayerTouchEnabled(true);
    }
}

void EnterGameLayer::explain()
{
    playEffect("button.mp3");
    setTouchEnabled(false);
    addChild(WeaponExplainLayer::create(), 0);
}

// A pending gold video of the dialog ends with it: nothing is left to pay into.
void EnterGameLayer::onExit()
{
    CounterUtility* save = CounterUtility::getInstance();
    if (save->getVideoUpPersent() == 2) {
        save->isNotVideoUpPersent();
    }
    Layer::onExit();
}

std::vector<engine::Rect> EnterGameLayer::getGuideTouchRectByTag(int)
{
    return {};
}

LevelLayer* EnterGameLayer::levelLayer() const
{
    // Null when the dialog has no parent or its parent is not a LevelLayer, so callers test the
    // result before using it.
    return dynamic_cast<LevelLayer*>(getParent());
}
