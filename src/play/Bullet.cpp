#include "play/Bullet.h"

#include "play/GameBallLayer.h"

BoardView* Bullet::getBallLayer() const
{
    return ballLayer;
}

void Bullet::bulletRebound()
{
    velocity = engine::Vec2(-velocity.x, velocity.y);
}
