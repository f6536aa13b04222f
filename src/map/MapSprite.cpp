/*
 * Both makers pass the engine's result, which may be null, through one helper that swaps in an
 * empty sprite before it sets the position, so that call cannot hit null.
 */
#include "map/MapSprite.h"

#include "engine/Sprite.h"

namespace {

engine::Sprite* placed(engine::Sprite* sprite, const engine::Vec2& position)
{
    if (sprite == nullptr) {
        sprite = engine::Sprite::create();
    }
    sprite->setPosition(position);
    return sprite;
}

}  // namespace

engine::Sprite* MapSprite::frame(const std::string& name, const engine::Vec2& position)
{
    return placed(engine::Sprite::createWithSpriteFrameName(name), position);
}

engine::Sprite* MapSprite::picture(const std::string& file, const engine::Vec2& position)
{
    return placed(engine::Sprite::create(file), position);
}
