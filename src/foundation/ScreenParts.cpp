/*
 * Creates sprites, labels and two-image buttons at a given position, replacing a null result of
 * the engine's create calls with an empty node. Sprites, and the normal image of a button, pass
 * through placed for this; labels have their own fallback.
 */
#include "foundation/ScreenParts.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

engine::Sprite* placed(engine::Sprite* sprite, const engine::Vec2& position)
{
    // The empty sprite takes the same position as the missing one, so callers can use the result
    // without a null check.
    if (sprite == nullptr) {
        sprite = engine::Sprite::create();
    }
    sprite->setPosition(position);
    return sprite;
}

engine::MenuItemSprite* button(engine::Sprite* normal, engine::Sprite* pressed,
                               const engine::MenuItem::Callback& callback, const engine::Vec2& position)
{
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(placed(normal, engine::Vec2()), pressed, callback);
    item->setPosition(position);
    return item;
}

}  // namespace

engine::Sprite* ScreenParts::frameSprite(const std::string& frame, const engine::Vec2& position)
{
    return placed(engine::Sprite::createWithSpriteFrameName(frame), position);
}

engine::Sprite* ScreenParts::pictureSprite(const std::string& file, const engine::Vec2& position)
{
    return placed(engine::Sprite::create(file), position);
}

engine::Label* ScreenParts::fontLabel(const std::string& font, const std::string& text, const engine::Vec2& position)
{
    engine::Label* label = engine::Label::createWithBMFont(font, text);
    // The text has to be set again here, since the label that was to carry it was never made.
    if (label == nullptr) {
        label = engine::Label::create();
        label->setString(text);
    }
    label->setPosition(position);
    return label;
}

engine::MenuItemSprite* ScreenParts::frameButton(const std::string& normal, const std::string& pressed,
                                                 const engine::MenuItem::Callback& callback,
                                                 const engine::Vec2& position)
{
    return button(engine::Sprite::createWithSpriteFrameName(normal), engine::Sprite::createWithSpriteFrameName(pressed),
                  callback, position);
}

engine::MenuItemSprite* ScreenParts::pictureButton(const std::string& normal, const std::string& pressed,
                                                   const engine::MenuItem::Callback& callback,
                                                   const engine::Vec2& position)
{
    return button(engine::Sprite::create(normal), engine::Sprite::create(pressed), callback, position);
}

engine::Sprite* ScreenParts::greyPicture(engine::Sprite* picture)
{
    // Tints the sprite it was given and returns that same pointer, so the call can wrap a create
    // call directly.
    if (picture != nullptr) {
        picture->setColor(engine::Color3B(150, 150, 150));
    }
    return picture;
}
