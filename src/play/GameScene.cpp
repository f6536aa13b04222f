#include "play/GameScene.h"

#include <array>

#include "board/GameRandom.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "map/LevelScene.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameEffectsLayer.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "overlays/NewGuideLayer.h"

namespace {

constexpr float kShakeStepSeconds = 0.07f;
constexpr float kShakeReach = 8.0f;

engine::Vec2 shakeOffset()
{
    const float x = GameRandom::draw() * 2.0f - 1.0f;
    const float y = GameRandom::draw() * 2.0f - 1.0f;
    return engine::Vec2(kShakeReach * x, kShakeReach * y);
}

}  // namespace

GameScene* GameScene::create()
{
    auto* scene = new GameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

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

// The guide overlay comes with the level scene's guide steps.
void GameScene::useNewGuide() {}
namespace {

constexpr int kGuideZOrder = 6;
constexpr int kGuideLevelOfThreeStars = 8;
constexpr int kLevelsPerWorld = 25;

// The board, launcher, effects and HUD layers' own nodes are held (their
// children, the animations, play on) while the pause layer shows, and the
// pause button and the items are off meanwhile.
void setPlayHeld(const GameScene& scene, bool held)
{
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
        scene.maskLayer->setPauseButton(!held);
        scene.maskLayer->setWeaponButton(!held);
    }
}

}  // namespace

void GameScene::gamePause()
{
    setPlayHeld(*this, true);
}

void GameScene::gameContinue()
{
    setPlayHeld(*this, false);
}

void GameScene::buyWeaponLayer(WeaponType type)
{
    engine::log("buy weapon %d: no purchase panel in this build; play continues", static_cast<int>(type));
    gameContinue();
}

void GameScene::backToLevel()
{
    CounterUtility* save = CounterUtility::getInstance();
    save->saveData();
    const int level = save->currentRoundInfo != nullptr ? save->currentRoundInfo->levelNum : 1;
    removeAllChildrenWithCleanup(true);
    engine::Director::getInstance()->replaceScene(LevelScene::create((level - 1) / kLevelsPerWorld, false, 0));
}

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
