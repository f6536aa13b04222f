#include "play/GameScene.h"

#include "board/GameRandom.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"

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
