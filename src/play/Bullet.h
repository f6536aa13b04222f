#pragma once

#include "board/BulletView.h"
#include "engine/Vec2.h"
#include "play/Ball.h"

class GameBulletLayer;

// The sprite of the shot, on the launcher layer, so its position is a window
// position. In flight it moves in fixed sub-steps and after each one has the
// field test it against the walls, the top and the balls around it.
class Bullet : public Ball, public BulletView {
public:
    // A shot sprite of the node's picture, not added anywhere, with one
    // reference for the caller. The sprite keeps the node: the launcher hands
    // nodes from sprite to sprite and lets replaced ones go.
    static Bullet* initBulletWithLogicNode(LogicNode* node, GameBulletLayer* layer);

    engine::Vec2 getVelocity() const override { return velocity; }
    engine::Vec2 getFlightPosition() const override { return getPosition(); }
    BoardView* getBallLayer() const override;
    void bulletRebound() override;
    void bulletStop() override;
    void createBoom() override;
    void bulletRebornTo(LogicNode* cell) override;
    void prime() override;
    void updateBallLayerDeadNode() override;

    // The launch: moveStep every frame until the shot stops.
    void bulletMove();
    void moveStep(float dt);
    // The aim line's flight: sub-steps until the field says where the shot
    // would stop; that point.
    engine::Vec2 mockMoveStep();
    void updateUsefulPosition();

    // Unit direction of flight with a positive y part: a shot only climbs.
    engine::Vec2 velocity;
    // The position plus one radius up, down, left and right.
    engine::Vec2 topProbe;
    engine::Vec2 bottomProbe;
    engine::Vec2 leftProbe;
    engine::Vec2 rightProbe;
    bool isMoving = false;
    bool isStopped = false;
    // The launcher layer that holds the shot; not owned.
    GameBulletLayer* bulletLayer = nullptr;

    Bullet() = default;

protected:
    ~Bullet() override;

private:
    void moveOneSubStep();
};
