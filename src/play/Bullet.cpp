#include "play/Bullet.h"

void Bullet::bulletRebound()
{
    velocity = engine::Vec2(-velocity.x, velocity.y);
}
