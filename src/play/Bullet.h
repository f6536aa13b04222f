#pragma once

#include "board/BulletView.h"
#include "engine/Vec2.h"
#include "play/Ball.h"

// The sprite of the flying shot; its position is a window position.
class Bullet : public Ball, public BulletView {
public:
    Bullet() = default;

    engine::Vec2 getVelocity() const override { return velocity; }
    engine::Vec2 getFlightPosition() const override { return getPosition(); }
    BoardView* getBallLayer() const override;
    void bulletRebound() override;

    // Unit direction of flight with a positive y part: a shot only climbs.
    engine::Vec2 velocity;

protected:
    ~Bullet() override = default;
};
