/*
 * Flies the shot across the window. bulletMove() schedules moveStep(), which advances the sprite
 * in sub-steps and has the launcher layer test it after each one; bulletStop() ends the flight by
 * setting the flag that moveStep() reads after the test. mockMoveStep() uses the same sub-step for
 * the aim line, so the preview advances exactly as a real shot does.
 */
#include "play/Bullet.h"

#include "board/LogicNode.h"
#include "engine/Log.h"
#include "foundation/ConfigUtility.h"
#include "foundation/GameConstants.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"

Bullet* Bullet::initBulletWithLogicNode(LogicNode* node, GameBulletLayer* layer)
{
    auto* shot = new Bullet();
    if (!shot->initWithSpriteFrameName(node->name + ".png")) {
        shot->init();
    }
    // The destructor gives this reference back.
    node->retain();
    shot->logicNode = node;
    shot->bulletLayer = layer;
    node->bullet = shot;
    return shot;
}

Bullet::~Bullet()
{
    if (logicNode) {
        logicNode->release();
    }
}

BoardView* Bullet::getBallLayer() const
{
    return ballLayer;
}

void Bullet::bulletRebound()
{
    velocity = engine::Vec2(-velocity.x, velocity.y);
}

void Bullet::bulletStop()
{
    engine::log("bulletStop");
    isMoving = false;
    isStopped = true;
    unschedule(&Bullet::moveStep);
}

void Bullet::createBoom()
{
    // Ball's method is not virtual, so the qualified name is needed: unqualified, this would call
    // itself.
    Ball::createBoom();
}

void Bullet::bulletRebornTo(LogicNode* cell)
{
    if (bulletLayer) {
        bulletLayer->bulletRebornTo(cell);
    }
}

void Bullet::prime()
{
    if (bulletLayer) {
        bulletLayer->prime();
    }
}

void Bullet::updateBallLayerDeadNode()
{
    if (bulletLayer) {
        bulletLayer->updateBallLayerDeadNode();
    }
}

void Bullet::bulletMove()
{
    isMoving = true;
    isStopped = false;
    schedule(&Bullet::moveStep, 0.0f);
}

void Bullet::moveOneSubStep()
{
    const float speed = ConfigUtility::getInstence()->bulletSpeed;
    setPosition(getPosition() + engine::Vec2(velocity.x * kSubStepSeconds * speed, velocity.y * kSubStepSeconds * speed));
    updateUsefulPosition();
}

void Bullet::moveStep(float dt)
{
    if (isStopped) {
        return;
    }
    // A win inside a sub-step may take the shot off the layer: it lives
    // until the step returns.
    const engine::RefPtr<Bullet> keepAlive(this);
    // Rounds up: a frame of two and a half sub-steps runs three, and a dt of zero runs none.
    for (float left = dt; left > 0.0f;) {
        left -= kSubStepSeconds;
        moveOneSubStep();
        if (bulletLayer) {
            bulletLayer->hitChecker();
        }
        // Once stopped, the rest of the frame's time is dropped, so the shot does not move on past
        // the place where it was stopped.
        if (isStopped) {
            if (getParent()) {
                removeFromParentAndCleanup(true);
            }
            return;
        }
    }
}

engine::Vec2 Bullet::mockMoveStep()
{
    // Without a field nothing could stop the preview.
    if (!bulletLayer || !bulletLayer->ballLayer) {
        return getPosition();
    }
    engine::Vec2 end;
    // The zero vector means "not stopped yet", so the loop ends only when the test returns another
    // point. This moves the sprite itself, which stays where the preview ended.
    while (end == engine::Vec2()) {
        moveOneSubStep();
        end = bulletLayer->mockHitChecker(this);
    }
    return end;
}

void Bullet::updateUsefulPosition()
{
    const float radius = ConfigUtility::getInstence()->ballRadius;
    const engine::Vec2 position = getPosition();
    // The probes are stored, not derived on demand, so they have to be refreshed after each move.
    // At (100, 200) with radius 20 the right one is (120, 200) and the top one (100, 220).
    rightProbe = position + engine::Vec2(radius, 0.0f);
    leftProbe = position - engine::Vec2(radius, 0.0f);
    topProbe = position + engine::Vec2(0.0f, radius);
    bottomProbe = position - engine::Vec2(0.0f, radius);
}
