#pragma once

#include "Ball.h"
#include "engine/Vec2.h"

// The sprite of the flying shot; its position is a window position.
class Bullet : public Ball {
public:
    Bullet() = default;

    // Off a wall or a ball: the horizontal part of the flight turns round.
    void bulletRebound();

    // Unit direction of flight with a positive y part: a shot only climbs.
    engine::Vec2 velocity;

protected:
    ~Bullet() override = default;
};
