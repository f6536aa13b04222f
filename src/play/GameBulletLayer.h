#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Vec2.h"

class AAObject;
class Bullet;
class GameBallLayer;
class LogicNode;

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
}  // namespace engine

// The launcher of a level: the gunner, the shot in the gun and the next one,
// aiming and launching by touch, swapping, the item shots and the aim line.
class GameBulletLayer : public engine::Layer {
public:
    static GameBulletLayer* create();
    bool init() override;

    void startWithBallLayer(GameBallLayer* layer);
    void cbStart();
    // Loads the gun with the next shot.
    void prime();
    void cbAddNext();
    // The unit vector from the gun toward a point, and its angle in degrees.
    engine::Vec2 computDirection(const engine::Vec2& point) const;
    float getAngle(const engine::Vec2& point) const;

    // Angles in degrees counter-clockwise from +x, clamped to this range at
    // the launch and on the pointer.
    static float clampAngle(float angle);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    bool changeCurrentBulletToBoom();
    bool changeCurrentBulletToColor();
    // The shot became this board cell, or left without one (null).
    void bulletRebornTo(LogicNode* node);
    void updateBallLayerDeadNode();
    void bulletLayerDoGameWinOrFail();
    void showGunnerCheer();
    void useNewGuide();
    void changeBallCallBack1();
    void changeBallCallBack2();
    void clear(engine::Node* node);

    void hitChecker();
    engine::Vec2 mockHitChecker(Bullet* shot);
    void mockLine();
    void drowMockLine();
    void useMockLineWeapon();

    Bullet* currentBullet = nullptr;
    Bullet* nextBullet = nullptr;
    GameBallLayer* ballLayer = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    // The aim line's corners and its dots.
    std::vector<engine::Vec2> mockLinePoints;
    std::vector<engine::Sprite*> mockLineDots;
    bool isMockLineActive = false;
    // (0, 0): no aim.
    engine::Vec2 aimPoint;
    int mockLineShotsLeft = 10;
    engine::Label* mockLineCountLabel = nullptr;
    AAObject* birdAnimation = nullptr;
    AAObject* cheerAnimation = nullptr;
    AAObject* pedestalAnimation = nullptr;
    AAObject* pointerAnimation = nullptr;
    AAObject* changeBallAnimation1 = nullptr;
    AAObject* changeBallAnimation2 = nullptr;
    AAObject* changeBallPigAnimation = nullptr;
    engine::Sprite* swapArrow = nullptr;
    // 0: the next swap plays the first change-ball animation, 1 the second.
    int changeBallIndex = 0;
    bool canSwap = true;

    // The move of a loaded shot to the gun.
    static constexpr int kToGunTag = 225;

    GameBulletLayer() = default;

protected:
    ~GameBulletLayer() override;

private:
    // A shot sprite of the node on this layer, keeping the node.
    Bullet* makeShot(LogicNode* node, const engine::Vec2& position, bool isVisible, float scale);
    // The same for a node with one reference for the caller, which it takes.
    Bullet* makeShotOfNew(LogicNode* node, const engine::Vec2& position, bool isVisible, float scale);
    bool isShotFlying() const;
    bool isTouchOnSwap(const engine::Vec2& location) const;
    void swapShots();
    // The loaded shot stops moving to the gun and stands there.
    void settleAtGun();
    // Both change-ball animations show the shot in the gun and the next one.
    void showShotsInChangeAnimations();
    void launchToward(const engine::Vec2& target);
    void pointTo(float angle);
    void countDownMockLine();
    void replaceCurrentBullet(LogicNode* node);

    // The guide fired before the gun was loaded: the next load fires.
    bool isGuideLaunchPending_ = false;
};
