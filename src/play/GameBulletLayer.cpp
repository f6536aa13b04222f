#include "play/GameBulletLayer.h"

#include "play/Bullet.h"
#include "play/GameBallLayer.h"

// The launcher's bodies come with the shot's flight; until then the field
// and the effects can already call every member.

GameBulletLayer* GameBulletLayer::create()
{
    auto* layer = new GameBulletLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameBulletLayer::init()
{
    return engine::Layer::init();
}

void GameBulletLayer::startWithBallLayer(GameBallLayer* layer)
{
    ballLayer = layer;
}

void GameBulletLayer::cbStart() {}

void GameBulletLayer::prime() {}

void GameBulletLayer::cbAddNext() {}

engine::Vec2 GameBulletLayer::computDirection(const engine::Vec2&) const
{
    return engine::Vec2();
}

float GameBulletLayer::getAngle(const engine::Vec2&) const
{
    return 0.0f;
}

bool GameBulletLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    return false;
}

void GameBulletLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void GameBulletLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

bool GameBulletLayer::changeCurrentBulletToBoom()
{
    return false;
}

bool GameBulletLayer::changeCurrentBulletToColor()
{
    return false;
}

void GameBulletLayer::bulletRebornTo(LogicNode*) {}

void GameBulletLayer::updateBallLayerDeadNode() {}

void GameBulletLayer::bulletLayerDoGameWinOrFail() {}

void GameBulletLayer::showGunnerCheer() {}

void GameBulletLayer::useNewGuide() {}

void GameBulletLayer::changeBallCallBack1() {}

void GameBulletLayer::changeBallCallBack2() {}

void GameBulletLayer::clear(engine::Node*) {}

void GameBulletLayer::hitChecker()
{
    if (ballLayer) {
        ballLayer->hitCheckerWith(currentBullet);
    }
}

engine::Vec2 GameBulletLayer::mockHitChecker(Bullet* shot)
{
    // Without a field the preview ends where it stands.
    return ballLayer ? ballLayer->mockHitCheckerWith(shot) : shot->getPosition();
}

void GameBulletLayer::mockLine() {}

void GameBulletLayer::drowMockLine() {}

void GameBulletLayer::useMockLineWeapon() {}
