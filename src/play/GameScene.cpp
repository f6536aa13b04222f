/*
 * Drives a level as a chain of callbacks. Entering the stage puts up the loading layer, whose
 * completion builds the play layers, and gameStart then wires them to each other and picks the
 * music. Holding and continuing play both go through setPlayHeld, so the overlay and the HUD
 * buttons change together with the layers. A win or a fail writes to the shared CounterUtility
 * save before its result screen appears. The guide half turns a step into window rectangles and,
 * when the step ends, into the calls that a touch would have made.
 */
#include "play/GameScene.h"

#include <array>
#include <string>
#include <string_view>

#include "board/GameRandom.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "foundation/GameUtil.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "foundation/HttpGameDataConfirmAction.h"
#include "foundation/HttpUtil.h"
#include "foundation/ShopNewItemType.h"
#include "map/LevelScene.h"
#include "map/LoadingLayer.h"
#include "overlays/GameBuyWeaponLayer.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "overlays/NewGuide.h"
#include "overlays/NewGuideLayer.h"
#include "play/Ball.h"
#include "play/GameBackgroundLayer.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameEffectsLayer.h"

namespace {

// A shake is three of these steps, so it lasts 0.21 seconds.
constexpr float kShakeStepSeconds = 0.07f;
constexpr float kShakeReach = 8.0f;
// Both lie above the layers' z orders 0 to 5, with the purchase panel over the guide.
constexpr int kGuideZOrder = 6;
constexpr int kBuyWeaponZOrder = 7;
constexpr int kGuideLevelOfThreeStars = 8;
// The music changes every 20 levels, through four tracks.
constexpr int kLevelsPerTrack = 20;
constexpr int kTracks = 4;
constexpr int kFullStars = 3;
// The opening of level 1 hides the friend's ball while its dialog shows it.
constexpr int kOpeningLevel = 1;
// Steps of the guide: 1 a dialog only, 2 and 4 a hand on cells, 3 and 5 a
// hand on a tagged node.
constexpr int kDialogStep = 1;

// What a level preloads, in this order.
const std::array<std::string_view, 16> kLevelEffects = {
    "boss_beat.mp3",   "boss_over.mp3",  "boss_throwBalls.mp3", "boss_happy.mp3", "gunner_throwBall.mp3",
    "game_display.mp3", "game_cheer.mp3", "game_boom.mp3",      "game_line.mp3",  "Failure.mp3",
    "GiftFlower.mp3",  "win.mp3",        "win_beijing.mp3",     "win1.mp3",       "win2.mp3",
    "win3.mp3"};

// The win screen's own two stay loaded when the scene goes.
bool staysLoaded(std::string_view effect)
{
    return effect == "win.mp3" || effect == "win_beijing.mp3";
}

// The guide runs on the newest level when it is one of these.
constexpr std::array<int, 5> kGuideLevels = {1, 3, 5, 6, 7};

// Each axis maps a draw from 0 to 1 onto -8 to 8: a draw of 0.75 becomes 0.5 and moves the scene
// by 4, while a draw of 0.5 leaves that axis where it is.
engine::Vec2 shakeOffset()
{
    const float x = GameRandom::draw() * 2.0f - 1.0f;
    const float y = GameRandom::draw() * 2.0f - 1.0f;
    return engine::Vec2(kShakeReach * x, kShakeReach * y);
}

// Without a current record the level counts as 1, so callers need no null check of their own.
int runningLevel()
{
    const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    return record != nullptr ? record->levelNum : 1;
}

bool isHandOnCells(int type)
{
    return type == 2 || type == 4;
}

bool isHandOnNode(int type)
{
    return type == 3 || type == 5;
}

// Stands in for a ball's own box where a guide cell has no usable ball. If the picture cannot be
// made, the size is a default one.
engine::Size bubbleSize()
{
    engine::Sprite* example = engine::Sprite::create("example.png");
    return example != nullptr ? example->getContentSize() : engine::Size();
}

}  // namespace

GameScene* GameScene::create()
{
    return engine::createAndInit<GameScene>();
}

GameScene::~GameScene()
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic(false);
    for (const std::string_view effect : kLevelEffects) {
        if (!staysLoaded(effect)) {
            audio->unloadEffect(std::string(effect));
        }
    }
    // The shared client stays: the level report and the reply of a video
    // reward the server may have granted are still due, and neither needs
    // the scene.
}

void GameScene::onEnter()
{
    // A scene given its layers before it entered the stage keeps them, and
    // the pictures they were built with.
    if (ballLayer != nullptr) {
        engine::Scene::onEnter();
        return;
    }
    // Frames are dropped before textures, so that a texture held only by an unused frame already
    // counts as unused in the second call.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::Scene::onEnter();
    LoadingLayer* loading = LoadingLayer::create();
    if (loading == nullptr) {
        return;
    }
    loading->setTag(LoadingLayer::kTag);
    addChild(loading);
    // The callback holds the scene by a bare pointer, so it must not run once the scene is gone.
    loading->startLoading(LoadingTypeLevel, [this] { loadingOverCB(); }, 0);
}

void GameScene::loadingOverCB()
{
    removeChildByTag(LoadingLayer::kTag, true);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const std::string_view effect : kLevelEffects) {
        audio->preloadEffect(std::string(effect));
    }
    // This is a copy taken once. The unlock in gameWin does not change it, so the guide's test for
    // the newest level keeps its answer throughout the level.
    setMaxUnlockLevel(CounterUtility::getInstance()->getMaxUnlockLevel());
    addLayers();
    gameStart();
}

void GameScene::addLayers()
{
    backgroundLayer = GameBackgroundLayer::create();
    ballLayer = GameBallLayer::create();
    bulletLayer = GameBulletLayer::create();
    effectsLayer = GameEffectsLayer::create();
    maskLayer = GameMaskLayer::create();
    pauseOverlayLayer = GamePauseLayer::create();
    // The back pointers are set before addChild, so a layer that enters the stage while being
    // added already finds its scene.
    ballLayer->gameScene = this;
    effectsLayer->gameScene = this;
    maskLayer->gameScene = this;
    pauseOverlayLayer->gameScene = this;
    addChild(backgroundLayer, 0, kBackgroundTag);
    addChild(ballLayer, 1, kBallTag);
    addChild(bulletLayer, 2, kBulletTag);
    addChild(effectsLayer, 3, kEffectsTag);
    addChild(maskLayer, 4, kMaskTag);
    addChild(pauseOverlayLayer, 5, kPauseTag);
}

void GameScene::gameStart()
{
    CounterUtility::getInstance()->roundInfoclear();
    pauseOverlayLayer->setVisible(false);
    // The ball layer starts first: the bullet layer is handed it next, and the choice of music
    // below reads its boss blood.
    ballLayer->startWithScene(this, effectsLayer, maskLayer, backgroundLayer);
    bulletLayer->startWithBallLayer(ballLayer);
    maskLayer->update();
    // The item buttons stay off until the level's opening has ended.
    maskLayer->setWeaponButton(false);
    backgroundLayer->update();
    backgroundLayer->updateBoom();
    // Level 19 gives 0 and so track 1, level 20 gives track 2, and level 45 gives 2 and so
    // BG03.mp3. Level 80 gives 4, which wraps to 0 and track 1 again. A level with boss blood
    // ignores the track.
    const int track = ((runningLevel() / kLevelsPerTrack) % kTracks) + 1;
    const std::string music =
        ballLayer->totalBossBlood > 0 ? "BG_Boss_0.mp3" : "BG0" + std::to_string(track) + ".mp3";
    engine::AudioEngine::getInstance()->playBackgroundMusic(music, true);
}

namespace {

// The board, launcher, effects and HUD layers' own nodes are held (their
// children, the animations, play on) while the pause layer shows.
void setPlayHeld(const GameScene& scene, bool held)
{
    // The background layer is left out and keeps running. Null layers are skipped, so a call
    // before the layers are built does nothing.
    const std::array<engine::Node*, 4> layers = {scene.ballLayer, scene.bulletLayer, scene.effectsLayer,
                                                 scene.maskLayer};
    for (engine::Node* layer : layers) {
        if (layer == nullptr) {
            continue;
        }
        if (held) {
            layer->pause();
        } else {
            layer->resume();
        }
    }
    if (scene.pauseOverlayLayer != nullptr) {
        scene.pauseOverlayLayer->setVisible(held);
    }
    if (scene.maskLayer != nullptr) {
        scene.maskLayer->setPauseButtonEnabled(!held);
        scene.maskLayer->setWeaponButton(!held);
    }
}

}  // namespace

void GameScene::gamePause()
{
    setPlayHeld(*this, true);
}

// A level may end under a hold (the shot flies on while the layers wait):
// its win or fail is queued on the held field, so the hold is let go all
// the same. Only the result screen keeps the overlay up, and an ended level
// keeps its pause and item buttons off.
void GameScene::gameContinue()
{
    setPlayHeld(*this, false);
    if (!hasLevelEnded()) {
        return;
    }
    // setPlayHeld has just hidden the overlay. A result screen is recognised by the children it
    // put there, and only then is the overlay shown again.
    if (pauseOverlayLayer != nullptr) {
        pauseOverlayLayer->setVisible(pauseOverlayLayer->getChildrenCount() > 0);
    }
    if (maskLayer != nullptr) {
        maskLayer->setPauseButtonEnabled(false);
        maskLayer->setWeaponButton(false);
    }
}

// Before the ball layer exists, the level counts as not ended.
bool GameScene::hasLevelEnded() const
{
    return ballLayer != nullptr && ballLayer->hasLevelEnded;
}

void GameScene::gameWin()
{
    CounterUtility* save = CounterUtility::getInstance();
    CellData* record = save->currentRoundInfo;
    const int level = runningLevel();
    // The stars are read on both sides of savePlayScore, which may raise them in this same record.
    // Going from 1 to 3 adds 2 to the total, and a replay that earns no more adds nothing, so no
    // star is counted twice.
    const int starsBefore = record != nullptr ? record->currentStar : 0;
    save->savePlayScore();
    const int starsNow = record != nullptr ? record->currentStar : 0;
    if (starsNow > starsBefore) {
        save->setStarAllCount(save->getStarAllCount() + starsNow - starsBefore);
    }
    grantHeartsForStars(starsBefore, starsNow);
    save->unlockLevel(level + 1);
    HttpUtil::getInstance()->httpLevel(HttpGameData::getLevelRequestJson(level));
    showResult(&GamePauseLayer::winLayer);
}

// Hearts pay for the step up, not for the result. Reaching 2 stars for the first time gives 1,
// going from 2 to 3 gives 2, and jumping from 0 or 1 straight to 3 gives 3, the same sum as the
// two steps apart. One star, or a repeat of an earlier result, gives none.
void GameScene::grantHeartsForStars(int starsBefore, int starsNow)
{
    int hearts = 0;
    if (starsBefore <= 1 && starsNow == 2) {
        hearts = 1;
    } else if (starsBefore == 2 && starsNow == kFullStars) {
        hearts = 2;
    } else if (starsBefore <= 1 && starsNow == kFullStars) {
        hearts = 3;
    }
    HttpGameData* queue = HttpGameData::getInstance();
    if (hearts > 0) {
        CounterUtility::getInstance()->setGiveHearts(hearts);
        HeartSystemUtil::getInstance()->addHeart(hearts);
        queue->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionGain, hearts);
    }
    // A three-star result saves the queue even when no hearts were given, as in a replay from 3 to
    // 3. A two-star result saves it only when it earned a heart.
    if ((hearts > 0 && starsNow == 2) || starsNow == kFullStars) {
        queue->saveHttpConfirmData();
    }
}

void GameScene::gameFail()
{
    CounterUtility::getInstance()->saveData();
    showResult(&GamePauseLayer::failLayer);
}

// The screen method runs before the overlay turns visible, so the overlay is never shown ahead of
// its content.
void GameScene::showResult(void (GamePauseLayer::*screen)())
{
    if (pauseOverlayLayer != nullptr) {
        (pauseOverlayLayer->*screen)();
        pauseOverlayLayer->setVisible(true);
    }
    showInterstitial();
}

void GameScene::backToLevel()
{
    CounterUtility::getInstance()->saveData();
    const int level = runningLevel();
    // The layer pointers keep their old values after this, so nothing that follows may go through
    // them.
    removeAllChildrenWithCleanup(true);
    // Levels count from 1 and worlds from 0. Taking 1 off first keeps the last level of a world in
    // its own world: level kLevelsPerWorld gives 0 and the one after it gives 1.
    engine::Director::getInstance()->replaceScene(LevelScene::create((level - 1) / kLevelsPerWorld, false, 0));
}

// The last move returns to the position read at the start. A second shake begun midway would take
// a shifted position as home and leave the scene there, which is why the tag is checked first.
void GameScene::screenShake()
{
    if (getActionByTag(kShakeTag)) {
        return;
    }
    const engine::Vec2 home = getPosition();
    const engine::Vec2 first = home + shakeOffset();
    const engine::Vec2 second = home + shakeOffset();
    engine::Action* shake = engine::Sequence::create(engine::MoveTo::create(kShakeStepSeconds, first),
                                                     engine::MoveTo::create(kShakeStepSeconds, second),
                                                     engine::MoveTo::create(kShakeStepSeconds, home));
    shake->setTag(kShakeTag);
    runAction(shake);
}

void GameScene::buyWeaponLayer(WeaponType type)
{
    GameBuyWeaponLayer* panel = GameBuyWeaponLayer::create(type);
    if (panel == nullptr) {
        // Without a panel nothing could ever resume play.
        gameContinue();
        return;
    }
    // Play is not resumed here when a panel opens; whatever closes the panel has to call
    // gameContinue.
    addChild(panel, kBuyWeaponZOrder);
    GameUtil::runLayerScaleAction(panel, [] {});
}

void GameScene::useNewGuide()
{
    bool isGuideLevel = false;
    for (const int level : kGuideLevels) {
        isGuideLevel = isGuideLevel || level == MaxUnlockLevel;
    }
    // Replaying an older level shows no guide: with level 5 the newest, level 3 runs without one
    // and level 5 gets it. With level 4 the newest, no level does.
    if (!isGuideLevel || runningLevel() != MaxUnlockLevel) {
        return;
    }
    // The hold covers all steps of the guide; finishGuide lets it go after the last one.
    gamePause();
    NewGuideLayer* guide = NewGuideLayer::create(MaxUnlockLevel, NewGuideAppearTypeLevel);
    if (guide == nullptr) {
        return;
    }
    addChild(guide, kGuideZOrder);
    guide->startGuide();
}

// Takes no hold on play, unlike useNewGuide, and finishGuide matches this by leaving early on this
// level. A record that already has 3 stars skips the guide.
void GameScene::useNewGuideFor8()
{
    const CellData* record = CounterUtility::getInstance()->currentRoundInfo;
    if (record == nullptr || record->levelNum != kGuideLevelOfThreeStars || record->currentStar > 2) {
        return;
    }
    NewGuideLayer* guide = NewGuideLayer::create(kGuideLevelOfThreeStars, NewGuideAppearTypeLevel);
    if (guide == nullptr) {
        return;
    }
    addChild(guide, kGuideZOrder);
    guide->startGuide();
}

// On level 8 the tag names a button on the pause layer, on other levels a direct child of the HUD.
// A missing node still yields one empty rectangle, so the list always has a first entry.
std::vector<engine::Rect> GameScene::getGuideTouchRectByTag(int tag)
{
    if (runningLevel() == kGuideLevelOfThreeStars) {
        return threeStarTouchRect(tag);
    }
    const engine::Node* item = maskLayer != nullptr ? maskLayer->getChildByTag(tag) : nullptr;
    if (item == nullptr) {
        engine::log("guide: the HUD has no node tagged %d", tag);
        return {engine::Rect()};
    }
    return {item->getBoundingBox()};
}

// The result screen's menu and the three-star dialog's menu sit at the
// pause layer's origin, each tagged as its button.
std::vector<engine::Rect> GameScene::threeStarTouchRect(int tag) const
{
    const engine::Node* menu = pauseOverlayLayer != nullptr ? pauseOverlayLayer->getChildByTag(tag) : nullptr;
    const engine::Node* button = menu != nullptr ? menu->getChildByTag(tag) : nullptr;
    if (button == nullptr) {
        engine::log("guide: the pause layer has no node tagged %d in a menu tagged %d", tag, tag);
        return {engine::Rect()};
    }
    // This box is in the menu's own space. It can serve as the touch area because the menu sits at
    // the origin; a menu placed elsewhere would need a conversion.
    return {button->getBoundingBox()};
}

// Gives one rectangle for each point of the step, in the same order.
std::vector<engine::Rect> GameScene::getGuideTouchRectByMapCoordinate(NewGuide* step)
{
    std::vector<engine::Rect> rects;
    if (step == nullptr || ballLayer == nullptr || ballLayer->logicMap == nullptr) {
        return {engine::Rect()};
    }
    for (const MapCoordinate& point : step->points) {
        LogicNode* cell = ballLayer->logicMap->getNodeAt(point);
        auto* ball = cell != nullptr ? dynamic_cast<Ball*>(cell->ball) : nullptr;
        // A boss body cell takes the cell-sized rectangle below, even when it holds a ball.
        const bool isBossBody = cell != nullptr && cell->controller != nullptr &&
                                cell->controller->kind == NodeKindBossBody;
        if (ball != nullptr && !isBossBody) {
            const engine::Rect box = ball->getBoundingBox();
            // Only the corner is converted and the size is carried over as it is, which fits as
            // long as the layer is not scaled.
            rects.emplace_back(ballLayer->convertToWindowSpaceFromLayerSpace(box.origin), box.size);
            // Asking for the areas has a side effect here: the ball of step index 0 is hidden, and
            // it stays so until finishGuide ends step index 1.
            if (step->getType() == kDialogStep && runningLevel() == kOpeningLevel && step->getIndex() == 0) {
                ball->setVisible(false);
            }
            continue;
        }
        const engine::Size size = bubbleSize();
        const engine::Vec2 centre = ballLayer->convertToWindowSpaceFromLayerSpace(ballLayer->getLayerPositionOf(point));
        // The rectangle is centred on the cell: a 40 by 40 bubble at (100, 200) starts at (80,
        // 180).
        rects.emplace_back(centre.x - size.width / 2.0f, centre.y - size.height / 2.0f, size.width, size.height);
    }
    // A step without points still gets one empty rectangle, because finishGuide takes the first
    // entry unchecked.
    if (rects.empty()) {
        rects.emplace_back();
    }
    return rects;
}

void GameScene::finishGuide(NewGuide* step)
{
    if (step == nullptr) {
        return;
    }
    const int type = step->getType();
    if (runningLevel() == kGuideLevelOfThreeStars) {
        if (isHandOnNode(type) && step->getTag() == 14) {
            pauseOverlayLayer->buyThreeStarLayerFun();
        } else if (isHandOnNode(type) && step->getTag() == 17) {
            pauseOverlayLayer->buyThreeStar(nullptr);
        }
        return;
    }
    if (isHandOnCells(type) && bulletLayer != nullptr) {
        // Only the step's first point is the target. The aim must be set before onTouchEnded,
        // since the null touch passed to it carries no position.
        const engine::Rect target = getGuideTouchRectByMapCoordinate(step).front();
        bulletLayer->aimPoint = engine::Vec2(target.getMidX(), target.getMidY());
        bulletLayer->onTouchEnded(nullptr, nullptr);
    } else if (isHandOnNode(type)) {
        finishItemStep(step->getTag());
    } else if (type == kDialogStep && runningLevel() == kOpeningLevel && step->getIndex() == 1 &&
               ballLayer != nullptr && ballLayer->logicMap != nullptr && !step->points.empty()) {
        const LogicNode* cell = ballLayer->logicMap->getNodeAt(step->points.front());
        if (auto* ball = cell != nullptr ? dynamic_cast<Ball*>(cell->ball) : nullptr) {
            ball->setVisible(true);
        }
    }
    // This comes after the step's own action, so a guided shot or item is started while play is
    // still held. Earlier steps leave the hold in place.
    if (step->getIsLast()) {
        gameContinue();
    }
}

namespace {

// An item step's stock in the level, its HUD button and count, by the item back's tag.
struct ItemStep {
    int tag;
    int (CounterUtility::*stock)() const;
    void (CounterUtility::*setStock)(int);
    void (GameMaskLayer::*press)(engine::Ref*);
    void (GameMaskLayer::*refresh)();
};

// A row's position is also its index in freeItemFlag: 0 for the bomb, 1 for the colour, 2 for the
// line. Reordering the rows would clear the wrong flag.
const std::array<ItemStep, 3> kItemSteps = {{
    {GameMaskLayer::kBoomBackTag, &CounterUtility::getGameBoom, &CounterUtility::setGameBoom, &GameMaskLayer::cbBoom,
     &GameMaskLayer::updateBoom},
    {GameMaskLayer::kColorBackTag, &CounterUtility::getGameColor, &CounterUtility::setGameColor,
     &GameMaskLayer::cbColor, &GameMaskLayer::updateColor},
    {GameMaskLayer::kLineBackTag, &CounterUtility::getGameMock, &CounterUtility::setGameMock, &GameMaskLayer::cbLine,
     &GameMaskLayer::updateLine},
}};

}  // namespace

// The item is given and used at once; its free flag is cleared only after
// the button's handler has run, so the free use sends no change record.
// Without a loaded shot no handler runs and the stock keeps the item given.
void GameScene::finishItemStep(int tag)
{
    if (maskLayer == nullptr || hasLevelEnded()) {
        return;
    }
    // The guide's hold switched the item buttons off, and a handler does nothing while they are
    // off, so they are allowed again before one is pressed.
    maskLayer->setWeaponButton(true);
    const bool hasLoadedShot = bulletLayer != nullptr && bulletLayer->currentBullet != nullptr;
    for (std::size_t index = 0; index < kItemSteps.size(); ++index) {
        const ItemStep& item = kItemSteps.at(index);
        if (item.tag != tag) {
            continue;
        }
        // The stock goes up before the press, so a player with 0 has 1 to use.
        CounterUtility* save = CounterUtility::getInstance();
        (save->*item.setStock)((save->*item.stock)() + 1);
        if (hasLoadedShot) {
            (maskLayer->*item.press)(nullptr);
        }
        maskLayer->freeItemFlag.at(index) = 0;
        (maskLayer->*item.refresh)();
    }
}
