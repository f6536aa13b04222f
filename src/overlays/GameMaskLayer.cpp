/*
 * Builds the display over a running level and turns taps on its buttons into item use, pausing and
 * stock changes. Layout happens once in init, with lock states decided first because the buttons
 * and badges depend on them. Stock, gold and scores live in CounterUtility and are read again when
 * needed. An item tap goes through launcher() to the bullet layer, and then either spends stock,
 * queues a record and refreshes the count, or, with no stock, holds play and opens the purchase
 * panel. The item hints and coin effects are animations that report back through finish handlers.
 */
#include "overlays/GameMaskLayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/LogicController.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "foundation/GameConstants.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/CellData.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/HttpGameData.h"
#include "foundation/ScreenParts.h"
#include "foundation/StockCount.h"
#include "foundation/WinResolutionUtil.h"
#include "overlays/GamePauseLayer.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameScene.h"
#include "play/Bullet.h"

namespace {

// Set in init and cleared in the destructor, but there only if it still points at the layer being
// destroyed. A newer HUD that has already registered itself keeps its place when the old one goes.
GameMaskLayer* instance = nullptr;

// Slot numbers for items, freeItemFlag and the stock helpers. The header indexes the same arrays
// with WeaponType values, so the two numberings must agree.
constexpr int kBoom = 0;
constexpr int kColor = 1;
constexpr int kLine = 2;
constexpr int kColourBall = 7;
// The item hint repeats this often while the field is in danger.
constexpr float kRemindIntervalSeconds = 5.0f;

constexpr int kBarZOrder = 2;
constexpr int kBackZOrder = 0;
constexpr int kMenuZOrder = 3;
// Above the menu, because a hint plays in the place of its button's image and sits at the same
// point.
constexpr int kHintZOrder = 4;
constexpr int kMoneyZOrder = 3;

// The bar is 560 layout units long; the stars and the front measure the
// score along it in design units.
constexpr float kBarWidth = 560.0f / kLayoutScale;
// Places the third star, measured from the frame's centre. The first two stars are placed by their
// share of kBarWidth instead.
constexpr float kHalfBar = 131.27052f;
constexpr float kMoveSeconds = 0.5f;
constexpr int kGoldPerBall = 5;

const engine::Vec2 kBubblesPoint(388.5f, 999.75f);
const engine::Vec2 kFrontPoint(381.0f, 1002.0f);
const engine::Vec2 kTopFramePoint(384.0f, 974.5f);
constexpr float kStarAnimationY = 997.75f;
constexpr float kStarMarkerY = 1002.25f;
const engine::Vec2 kPauseButtonPoint(680.25f, 62.5f);

const engine::Color3B kStocked(255, 255, 255);
const engine::Color3B kEmpty(150, 150, 150);

// The bar, stars and level plate are placed through atTop, the buttons, backs and badges through
// atBottom. Parts that belong together must use the same one, or they can drift apart when the
// window's shape differs from the layout's.
engine::Vec2 atTop(const engine::Vec2& layoutPoint)
{
    return WinResolutionUtil::getPositionWithRelative(WinResolutionUtil::getPositionFromWin(layoutPoint),
                                                      WinResolutionUtil::kAnchorTop);
}

engine::Vec2 atBottom(const engine::Vec2& layoutPoint)
{
    return WinResolutionUtil::getPositionWithRelative(WinResolutionUtil::getPositionFromWin(layoutPoint),
                                                      WinResolutionUtil::kAnchorBottom);
}

void playEffect(const char* sound)
{
    engine::AudioEngine::getInstance()->playEffect(sound);
}

// What the HUD measures the level by, read from the running level's record
// each time: a replay installs a new record, and the HUD keeps no pointer.
struct LevelScores {
    int level = 0;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
};

LevelScores roundScores()
{
    LevelScores scores;
    // With no current record everything stays 0: no level matches a guide level, and
    // shareOfThreeStars returns 0 instead of dividing by zero.
    if (const CellData* record = CounterUtility::getInstance()->currentRoundInfo) {
        scores.level = record->levelNum;
        scores.a = static_cast<float>(record->aScore);
        scores.b = static_cast<float>(record->bScore);
        scores.c = static_cast<float>(record->cScore);
    }
    return scores;
}

// A share of the three-star score; a level without one (c 0) has no bar to
// fill, so everything stays at its start.
float shareOfThreeStars(float score, float threeStarScore)
{
    return threeStarScore > 0.0f ? score / threeStarScore : 0.0f;
}

// The result is null for an item that is not a MenuItemSprite, and also for a null item, so
// callers test it before they tint or fade the image.
engine::Node* normalImageOf(engine::MenuItem* item)
{
    auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
    return sprite != nullptr ? sprite->getNormalImage() : nullptr;
}

// Adds the root node to the parent but does not start the animation. The AAObject itself is not
// part of the node tree, so the layer must keep the pointer and discard it later. A file that
// fails to load gives null, which callers have to expect.
AAObject* addAnimation(engine::Node* parent, const char* file, const engine::Vec2& position, int zOrder)
{
    AAObject* animation = ScreenAnimation::load(file);
    if (animation != nullptr) {
        animation->getRootNode()->setPosition(position);
        parent->addChild(animation->getRootNode(), zOrder);
    }
    return animation;
}

int stockOf(int index)
{
    const CounterUtility* save = CounterUtility::getInstance();
    switch (index) {
    case kBoom:
        return save->getGameBoom();
    case kColor:
        return save->getGameColor();
    default:
        return save->getGameMock();
    }
}

// Each count is written twice, through its setter and through setvalue under its key. Both must
// get the same number. An index other than kBoom or kColor lands on the path marker, as it does in
// stockOf.
void storeStock(int index, int stock)
{
    CounterUtility* save = CounterUtility::getInstance();
    switch (index) {
    case kBoom:
        save->setGameBoom(stock);
        save->setvalue(stock, "GameBoom");
        break;
    case kColor:
        save->setGameColor(stock);
        save->setvalue(stock, "GameColor");
        break;
    default:
        save->setGameMock(stock);
        save->setvalue(stock, "GameMock");
        break;
    }
}

// Relies on the colour ball's enumerator coming directly after ShopNewItemTypeBoom, in slot order.
// The path marker does not pass through here; cbLine names its type itself.
ShopNewItemType shopTypeOf(int index)
{
    return static_cast<ShopNewItemType>(ShopNewItemTypeBoom + index);
}

// Saves the queue right after each entry, so no record waits for a later save.
void queueRecord(ShopNewItemType type, HttpGameDataConfirmAction action, int count)
{
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(type, action, count);
    queue->saveHttpConfirmData();
}

// A bomb is told by its controller's kind, a colour ball by its node's colour. A missing shot or a
// broken link in the chain counts as neither, so the tap goes on and the bullet layer decides
// whether a change is possible.
bool isBomb(const Bullet* shot)
{
    return shot != nullptr && shot->logicNode != nullptr && shot->logicNode->controller != nullptr &&
           shot->logicNode->controller->kind == NodeKindBomb;
}

bool isColourBall(const Bullet* shot)
{
    return shot != nullptr && shot->logicNode != nullptr && shot->logicNode->color == kColourBall;
}

}  // namespace

GameMaskLayer* GameMaskLayer::create()
{
    return engine::createAndInit<GameMaskLayer>();
}

GameMaskLayer* GameMaskLayer::getInstance()
{
    return instance;
}

GameMaskLayer::~GameMaskLayer()
{
    gameScene = nullptr;
    ScreenAnimation::discard(progressBubblesAnimation);
    ScreenAnimation::discard(progressFrontAnimation);
    // The hint of a locked item was never loaded, so null is passed to discard here; the same goes
    // for an animation whose file did not load.
    for (ItemSlot& item : items) {
        ScreenAnimation::discard(item.hint);
    }
    for (AAObject*& star : starAnimation) {
        ScreenAnimation::discard(star);
    }
    ScreenAnimation::discard(dangerLineAnimation);
    for (std::unique_ptr<AAObject>& effect : moneyEffects) {
        // Ownership is released first, so that discard alone disposes of the animation and the
        // unique_ptr does not delete it a second time.
        AAObject* animation = effect.release();
        ScreenAnimation::discard(animation);
    }
    if (instance == this) {
        instance = nullptr;
    }
}

bool GameMaskLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    instance = this;
    gameScene = nullptr;
    // Has to come before addMenu and addBadges, which read the locked flags. It also reads the
    // current level, so the round's record must be in place before the HUD is created.
    decideLocks();
    addProgressBar();
    addStars();
    addLevelPlate();
    addItemBacks();
    addLines();
    addMenu();
    addBadges();
    return true;
}

void GameMaskLayer::decideLocks()
{
    const int max = CounterUtility::getInstance()->getMaxUnlockLevel();
    const int level = roundScores().level;
    // With highest level 5 while playing level 5, the bomb and colour ball are open, the path
    // marker is locked and the colour ball's free flag is 1. Replaying level 3 with the same
    // progress gives no free bomb, since both numbers must be 3.
    items[kBoom].locked = max < 3;
    items[kColor].locked = max < 5;
    items[kLine].locked = max < 6;
    // The levels whose in-level guide hands the item over for free.
    freeItemFlag[kBoom] = level == 3 && max == 3 ? 1 : 0;
    freeItemFlag[kColor] = level == 5 && max == 5 ? 1 : 0;
    freeItemFlag[kLine] = level == 6 && max == 6 ? 1 : 0;
}

void GameMaskLayer::addProgressBar()
{
    progressBubblesAnimation = addAnimation(this, "progressBubbles.json", atTop(kBubblesPoint), kBarZOrder);
    if (progressBubblesAnimation != nullptr) {
        progressBubblesAnimation->runDefaultAction();
    }
    progressFrontAnimation = addAnimation(this, "progressFront.json", atTop(kFrontPoint), kBarZOrder);
    if (progressFrontAnimation != nullptr) {
        progressFrontAnimation->runDefaultAction();
    }
    engine::Sprite* frame = ScreenParts::frameSprite("top_ui_1.png");
    frame->setPosition(atTop(kTopFramePoint));
    addChild(frame, kBarZOrder);
}

void GameMaskLayer::addStars()
{
    const LevelScores scores = roundScores();
    const float barX = atTop(kBubblesPoint).x;
    // barX is the middle of the bar, so half a bar is taken off each share. With a = 1000 and c =
    // 4000 the share is 0.25, and the first star stands a quarter of the bar's width left of the
    // middle. Without a three-star score both stand at the left end.
    const float starX[3] = {barX + (shareOfThreeStars(scores.a, scores.c) - 0.5f) * kBarWidth,
                            barX + (shareOfThreeStars(scores.b, scores.c) - 0.5f) * kBarWidth,
                            atTop(kTopFramePoint).x + kHalfBar};
    const float animationY = atTop(engine::Vec2(0.0f, kStarAnimationY)).y;
    const float markerY = atTop(engine::Vec2(0.0f, kStarMarkerY)).y;
    for (int star = 0; star < 3; ++star) {
        starAnimation[star] = addAnimation(this, "xing1.json", engine::Vec2(starX[star], animationY), kBarZOrder);
        starMarker[star] = ScreenParts::frameSprite("xingxing.png");
        starMarker[star]->setPosition(engine::Vec2(starX[star], markerY));
        addChild(starMarker[star], kBarZOrder);
    }
}

void GameMaskLayer::addLevelPlate()
{
    if (engine::Sprite* plate = engine::Sprite::create("guanka.png")) {
        plate->setPosition(atTop(engine::Vec2(151.25f, 976.5f)));
        addChild(plate, kBarZOrder);
    }
    engine::Label* number = ScreenParts::fontLabel("guankashu.fnt", std::to_string(roundScores().level));
    number->setPosition(atTop(engine::Vec2(228.25f, 968.0f)));
    addChild(number, kBarZOrder);
}

void GameMaskLayer::addItemBacks()
{
    const engine::Vec2 points[3] = {{102.25f, 41.0f}, {198.5f, 41.0f}, {294.5f, 41.0f}};
    const int tags[3] = {kBoomBackTag, kColorBackTag, kLineBackTag};
    for (int index = 0; index < 3; ++index) {
        engine::Sprite* back = ScreenParts::frameSprite("prop.png");
        back->setPosition(atBottom(points[index]));
        addChild(back, kBackZOrder, tags[index]);
    }
}

void GameMaskLayer::addLines()
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const ConfigUtility* tuning = ConfigUtility::getInstence();
    const float deadLine = tuning != nullptr ? tuning->deadLine : 0.0f;
    // deadLine is a fraction of the window height counted down from the top: 0.75 in a window 1000
    // high gives y = 250. Without the tuning object it is 0 and the line lies on the top edge.
    const engine::Vec2 point(window.width / 2.0f, (1.0f - deadLine) * window.height);
    engine::Sprite* line = ScreenParts::frameSprite("line.png");
    line->setPosition(point);
    addChild(line, kBackZOrder);
    dangerLineAnimation = addAnimation(this, "line_Red.json", point, kBackZOrder);
    if (dangerLineAnimation != nullptr) {
        dangerLineAnimation->getRootNode()->setVisible(false);
    }
}

void GameMaskLayer::addMenu()
{
    pauseItem =
        ScreenParts::frameButton("zanting1.png", "zanting2.png", [this](engine::Ref* sender) { cbPause(sender); });
    pauseItem->setPosition(atBottom(kPauseButtonPoint));
    pauseItem->setEnabled(false);
    engine::Menu* menu = engine::Menu::create(pauseItem);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, kMenuZOrder);
    addItem(kColor, {192.0f, 44.0f}, {197.0f, 45.0f}, "caiseqiu.png", "caiseqiu.json", &GameMaskLayer::cbColor);
    addItem(kLine, {294.75f, 46.5f}, {294.75f, 46.5f}, "fangxiangbiao.png", "fangxiangbiao.json",
            &GameMaskLayer::cbLine);
    addItem(kBoom, {113.5f, 56.75f}, {102.0f, 45.0f}, "zhadan.png", "zhadan.json", &GameMaskLayer::cbBoom);
    // Adds the buttons in slot order, whatever the order they were built in. Each slot must have
    // its button by now, locked ones included.
    for (ItemSlot& item : items) {
        menu->addChild(item.button);
    }
}

void GameMaskLayer::addItem(int index, engine::Vec2 buttonPoint, engine::Vec2 lockPoint, const char* frame,
                            const char* hintFile, void (GameMaskLayer::*action)(engine::Ref*))
{
    ItemSlot& item = items[index];
    if (item.locked) {
        // A lock has no action: tapping it does nothing.
        item.button = ScreenParts::frameButton("start_game_lock.png", "start_game_lock.png", nullptr);
        item.button->setPosition(atBottom(lockPoint));
        // The hint stays null, which is how updateRemindWeapon knows to skip a locked item.
        return;
    }
    item.button =
        ScreenParts::frameButton(frame, frame, [this, action](engine::Ref* sender) { (this->*action)(sender); });
    item.button->setPosition(atBottom(buttonPoint));
    item.hint = addAnimation(this, hintFile, atBottom(buttonPoint), kHintZOrder);
    if (item.hint != nullptr) {
        item.hint->getRootNode()->setVisible(false);
        // The handler gets the slot number rather than the animation, because it has to restore
        // the button's image as well as hide the hint.
        item.hint->setFinishHandler([this, index](AAObject*) { onRemindFinished(index); });
    }
}

void GameMaskLayer::addBadges()
{
    const engine::Vec2 badgePoints[3] = {{128.25f, 76.5f}, {224.5f, 76.5f}, {320.5f, 76.5f}};
    const engine::Vec2 countPoints[3] = {{131.25f, 76.5f}, {227.5f, 76.5f}, {323.5f, 76.5f}};
    for (int index = 0; index < 3; ++index) {
        ItemSlot& item = items[index];
        item.badge = ScreenParts::frameSprite("number.png");
        item.badge->setPosition(atBottom(badgePoints[index]));
        item.badge->setVisible(!item.locked);
        addChild(item.badge, kMenuZOrder);
        // A placeholder: init does not refresh the counts, so "0" stands until update() or one of
        // the single refreshes runs. A locked item's badge and count stay hidden, because
        // refreshCount leaves locked slots alone.
        item.count = ScreenParts::fontLabel("propnumber.fnt", "0");
        item.count->setPosition(atBottom(countPoints[index]));
        item.count->setVisible(!item.locked);
        addChild(item.count, kMenuZOrder);
    }
}

bool GameMaskLayer::isPauseButtonActive() const
{
    // Both are needed because setPauseButtonEnabled changes one without the other, while
    // setPauseButton changes them together.
    return pauseItem->isEnabled() && pauseItem->isVisible();
}

bool GameMaskLayer::isPauseMenuOpen() const
{
    const GamePauseLayer* pauseLayer = GamePauseLayer::getInstance();
    return pauseLayer != nullptr && pauseLayer->isVisible();
}

void GameMaskLayer::openPauseMenu()
{
    GamePauseLayer* pauseLayer = GamePauseLayer::getInstance();
    // Checked before play is held; otherwise the level would stop with no menu on screen to resume
    // it from.
    if (pauseLayer == nullptr) {
        return;
    }
    // Without a scene there is no play to hold, so the HUD just switches off its own buttons under
    // the menu.
    if (gameScene != nullptr) {
        gameScene->gamePause();
    } else {
        setPauseButton(false);
        setWeaponButton(false);
    }
    pauseLayer->pauseLayer();
}

void GameMaskLayer::cbPause(engine::Ref* /*sender*/)
{
    playEffect("button.mp3");
    if (!isPauseButtonActive()) {
        return;
    }
    if (isPauseMenuOpen()) {
        GamePauseLayer::getInstance()->cbBackToGame(nullptr);
    } else {
        openPauseMenu();
    }
}

void GameMaskLayer::pauseForBackground()
{
    playEffect("button.mp3");
    if (isPauseButtonActive() && !isPauseMenuOpen()) {
        openPauseMenu();
    }
}

void GameMaskLayer::setPauseButton(bool on)
{
    pauseItem->setEnabled(on);
    pauseItem->setVisible(on);
}

void GameMaskLayer::setPauseButtonEnabled(bool enabled)
{
    pauseItem->setEnabled(enabled);
}

// Null without a scene, so a non-null result also proves that gameScene is set. The item handlers
// rely on this when they call gameScene without testing it.
GameBulletLayer* GameMaskLayer::launcher() const
{
    return gameScene != nullptr ? gameScene->bulletLayer : nullptr;
}

void GameMaskLayer::cbBoom(engine::Ref* /*sender*/)
{
    playEffect("button.mp3");
    GameBulletLayer* gun = launcher();
    // With a bomb already loaded the tap makes its sound and spends nothing. A loaded colour ball
    // does not stop it; useShotItem swaps the two.
    if (weaponButtonEnabled && gun != nullptr && !isBomb(gun->currentBullet)) {
        useShotItem(kBoom);
    }
}

void GameMaskLayer::cbColor(engine::Ref* /*sender*/)
{
    playEffect("button.mp3");
    GameBulletLayer* gun = launcher();
    if (weaponButtonEnabled && gun != nullptr && !isColourBall(gun->currentBullet)) {
        useShotItem(kColor);
    }
}

void GameMaskLayer::useShotItem(int index)
{
    GameBulletLayer* gun = launcher();
    const int stock = stockOf(index);
    // Tested before the shot is touched, so opening the panel changes neither bullet nor stock. A
    // bought item that comes back through cbBoom or cbColor needs the item buttons allowed again
    // first, as those handlers return while they are off.
    if (stock == 0) {
        // The panel opens over a held level; no item may be used beneath it.
        setWeaponButton(false);
        gameScene->gamePause();
        gameScene->buyWeaponLayer(index == kBoom ? WeaponTypeBoom : WeaponTypeColor);
        return;
    }
    const int other = index == kBoom ? kColor : kBoom;
    // Must be read before the change below, which replaces the current bullet and with it the
    // evidence of what was loaded.
    const bool replacesOther = index == kBoom ? isColourBall(gun->currentBullet) : isBomb(gun->currentBullet);
    const bool changed = index == kBoom ? gun->changeCurrentBulletToBoom() : gun->changeCurrentBulletToColor();
    if (!changed) {
        return;
    }
    // Reached only after the bullet has really changed, so a refused change costs nothing. With 2
    // bombs, 4 colour balls and a colour ball loaded, a bomb tap stores 1 bomb and 5 colour balls.
    storeStock(index, stock - 1);
    // A pending free use still lowers the stored stock, but no spend is recorded for it.
    if (freeItemFlag[index] == 0) {
        queueRecord(shopTypeOf(index), HttpGameDataConfirmActionSpend, 1);
    }
    refreshCount(index, stockOf(index));
    if (replacesOther) {
        giveBackItem(other);
    }
    // Has to run before remindArmed is cleared, because it unschedules the hints only while that
    // flag is still set.
    stopRemindWhileDanger();
    remindArmed = false;
}

void GameMaskLayer::giveBackItem(int index)
{
    storeStock(index, stockOf(index) + 1);
    queueRecord(shopTypeOf(index), HttpGameDataConfirmActionGain, 1);
    refreshCount(index, stockOf(index));
}

void GameMaskLayer::cbLine(engine::Ref* /*sender*/)
{
    if (!weaponButtonEnabled) {
        return;
    }
    bulletLayer = launcher();
    // One marker at a time: a second tap would set the counter back to 10. With 4 shots left it
    // would spend another marker and yield 10 shots, not 14.
    if (bulletLayer == nullptr || bulletLayer->isMockLineActive) {
        return;
    }
    // The counter is set before the stock test, so an empty stock shows "10"
    // under the purchase panel; the server and the tests expect it so.
    bulletLayer->mockLineShotsLeft = kMockLineShots;
    if (bulletLayer->mockLineCountLabel != nullptr) {
        bulletLayer->mockLineCountLabel->setString(std::to_string(kMockLineShots));
        bulletLayer->mockLineCountLabel->setVisible(true);
    }
    const int stock = stockOf(kLine);
    // isMockLineActive is still false on this path, so a marker bought in the panel can come back
    // through cbLine and pass the guard above, once the item buttons are allowed again.
    if (stock == 0) {
        setWeaponButton(false);
        gameScene->gamePause();
        gameScene->buyWeaponLayer(WeaponTypeMock);
        return;
    }
    storeStock(kLine, stock - 1);
    if (freeItemFlag[kLine] == 0) {
        queueRecord(ShopNewItemTypeMock, HttpGameDataConfirmActionSpend, 1);
    }
    bulletLayer->isMockLineActive = true;
    updateLine();
    bulletLayer->useMockLineWeapon();
    playEffect("game_line.mp3");
    stopRemindWhileDanger();
}

void GameMaskLayer::stopRemindWhileDanger()
{
    const GameBallLayer* field = gameScene != nullptr ? gameScene->ballLayer : nullptr;
    if (field != nullptr && field->isDanger && remindArmed) {
        unschedule(&GameMaskLayer::updateRemindWeapon);
    }
}

void GameMaskLayer::update()
{
    updateBoom();
    updateColor();
    updateLine();
}

void GameMaskLayer::updateBoom()
{
    refreshCount(kBoom, stockOf(kBoom));
}

void GameMaskLayer::updateColor()
{
    refreshCount(kColor, stockOf(kColor));
}

void GameMaskLayer::updateLine()
{
    refreshCount(kLine, stockOf(kLine));
}

void GameMaskLayer::refreshCount(int index, int stock)
{
    ItemSlot& item = items[index];
    if (item.locked || item.count == nullptr) {
        return;
    }
    // The pending free use counts towards the number shown, so the badge can be visible and the
    // button lit while the stored stock is 0.
    const int count = StockCount::add(stock, freeItemFlag[index]);
    item.count->setString(std::to_string(count));
    item.count->setVisible(count > 0);
    item.badge->setVisible(count > 0);
    engine::Node* image = normalImageOf(item.button);
    if (image == nullptr) {
        return;
    }
    if (count == 0) {
        image->setColor(kEmpty);
    } else if (index != kLine) {
        image->setColor(kStocked);
    }
}

void GameMaskLayer::updateScore()
{
    const LevelScores scores = roundScores();
    const float score = static_cast<float>(CounterUtility::getInstance()->roundScore);
    if (progressFrontAnimation != nullptr) {
        engine::Node* front = progressFrontAnimation->getRootNode();
        const engine::Vec2 start = atTop(kFrontPoint);
        // Ends the previous slide, so two moves never pull at the front together. The target is
        // worked out from the fixed start point, not from where the front is now, so frequent
        // calls add up no error. A score of 1500 with c = 3000 puts it half a bar width from the
        // start.
        front->stopAllActions();
        front->runAction(engine::MoveTo::create(
            kMoveSeconds, engine::Vec2(start.x + shareOfThreeStars(score, scores.c) * kBarWidth, start.y)));
    }
    const float starScores[3] = {scores.a, scores.b, scores.c};
    for (int star = 0; star < 3; ++star) {
        // Stars are tried from the first up, and the return below ends the call after one is lit,
        // so each call lights at most one. starLit also keeps a lit star's null marker from being
        // used again.
        if (starLit[star] || starScores[star] > score) {
            continue;
        }
        starMarker[star]->removeFromParent();
        starMarker[star] = nullptr;
        if (starAnimation[star] != nullptr) {
            starAnimation[star]->runDefaultAction();
        }
        starLit[star] = true;
        return;
    }
}

void GameMaskLayer::goldEffects(const engine::Vec2& windowPoint)
{
    // The gold is credited before the effect is tried, so a coin animation that fails to load does
    // not cost the player the gold.
    updateBoomSchedule();
    playMoneyEffect(windowPoint);
}

void GameMaskLayer::updateBoomSchedule()
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentGold(StockCount::add(save->getCurrentGold(), kGoldPerBall));
    // Stores the value read back from the setter, so the keyed copy matches what the save object
    // holds. The separate coin tally below grows by the same 5.
    save->setvalue(save->getCurrentGold(), "CurrentGold");
    queueRecord(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, kGoldPerBall);
    save->setNowGetCoinNum(save->getNowGetCoinNum() + kGoldPerBall);
}

void GameMaskLayer::playMoneyEffect(const engine::Vec2& windowPoint)
{
    AAObject* animation = addAnimation(this, "moneyProp.json", windowPoint, kMoneyZOrder);
    if (animation == nullptr) {
        return;
    }
    // Listed before it starts, because freeMoneyEffect finds a finished animation by searching
    // this list. Several coins can be in flight at once, each with its own entry.
    moneyEffects.emplace_back(animation);
    animation->setFinishHandler([this](AAObject* finished) { freeMoneyEffect(finished); });
    animation->runDefaultAction();
}

void GameMaskLayer::freeMoneyEffect(AAObject* animation)
{
    const auto owned =
        std::find_if(moneyEffects.begin(), moneyEffects.end(),
                     [animation](const std::unique_ptr<AAObject>& effect) { return effect.get() == animation; });
    if (owned == moneyEffects.end()) {
        return;
    }
    // Released before the erase, which would otherwise delete the animation and leave discard with
    // a dead pointer.
    AAObject* finished = owned->release();
    moneyEffects.erase(owned);
    ScreenAnimation::discard(finished);
}

void GameMaskLayer::updateRemindWeapon(float /*dt*/)
{
    // The game clock, not the wall clock: a pinned clock gives the same hint.
    std::srand(static_cast<unsigned>(engine::Clock::nowSeconds()));
    // Scales the random number to 0, 1 or 2: a draw at half the range gives 1.5, cut to 1. The
    // limit of 2 matters because float rounding can turn the largest draws into exactly 1.0, and
    // so into 3, one past the last slot.
    const int pick = std::min(2, static_cast<int>(static_cast<float>(std::rand()) / (static_cast<float>(RAND_MAX) + 1.0f) * 3.0f));
    ItemSlot& item = items[pick];
    // A locked item may be picked; then no hint plays in this interval and no other item is tried.
    if (item.hint == nullptr) {
        return;
    }
    if (engine::Node* image = normalImageOf(item.button)) {
        // The button's own image is made transparent while the hint plays in its place;
        // onRemindFinished brings it back.
        image->setOpacity(0);
    }
    item.hint->getRootNode()->setVisible(true);
    item.hint->runDefaultAction();
}

// Does not look at remindArmed itself, so the caller has to ask isRemindArmed first. Switching off
// stops the timer only: a hint already playing runs on to its finish handler, which restores the
// button.
void GameMaskLayer::scheduleRemindWeapon(bool on)
{
    if (on) {
        schedule(&GameMaskLayer::updateRemindWeapon, kRemindIntervalSeconds);
    } else {
        unschedule(&GameMaskLayer::updateRemindWeapon);
    }
}

void GameMaskLayer::onRemindFinished(int index)
{
    ItemSlot& item = items[index];
    if (engine::Node* image = normalImageOf(item.button)) {
        image->setOpacity(255);
    }
    // The hint cannot be null here, since the handler that calls this is set only on a hint that
    // loaded.
    item.hint->getRootNode()->setVisible(false);
}
