#pragma once

#include "engine/Vec2.h"

class BoardView;
class LogicNode;

// What the board logic asks of the flying shot's sprite, and through it of
// the launcher that fired it. The play scene's Bullet implements it.
class BulletView {
public:
    // Unit direction of flight with a positive y part: a shot only climbs.
    virtual engine::Vec2 getVelocity() const = 0;
    // The shot's window position.
    virtual engine::Vec2 getFlightPosition() const = 0;
    // The bubble field the shot flies over; null before it is shot.
    virtual BoardView* getBallLayer() const = 0;
    // Off a wall or a ball: the horizontal part of the flight turns round.
    virtual void bulletRebound() = 0;
    // The flight ends; the sprite leaves the launcher after its sub-step.
    virtual void bulletStop() = 0;
    // The bomb's blast at the shot.
    virtual void createBoom() = 0;

    // The launcher: the shot became this board cell (null: it left none),
    // the field's lowest ball is refreshed, and the next shot is loaded.
    virtual void bulletRebornTo(LogicNode* cell) = 0;
    virtual void updateBallLayerDeadNode() = 0;
    virtual void prime() = 0;

protected:
    // A sprite's life is its reference count, never the board's.
    virtual ~BulletView() = default;
};
