/*
 * Builds menu items, sprites and labels from named assets, each with a fallback of the same base
 * type. Callers can therefore position, add and wire the result without a null check, whether or
 * not the asset was found.
 */
#include "overlays/OverlayButtons.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

engine::MenuItem* OverlayButtons::frameItem(const std::string& normal, const std::string& pressed,
                                            const engine::MenuItem::Callback& callback)
{
    engine::Sprite* normalImage = engine::Sprite::createWithSpriteFrameName(normal);
    if (normalImage == nullptr) {
        engine::log("overlay button: frame %s missing", normal.c_str());
        // The plain item keeps the callback, so it can be wired like a pictured one though it has
        // no image.
        return engine::MenuItem::create(callback);
    }
    // The normal frame alone decides between a pictured and a plain item.
    return engine::MenuItemSprite::create(normalImage, engine::Sprite::createWithSpriteFrameName(pressed), callback);
}

engine::MenuItem* OverlayButtons::pictureItem(const std::string& normal, const std::string& pressed,
                                              const engine::MenuItem::Callback& callback)
{
    if (engine::MenuItem* item = engine::MenuItemImage::create(normal, pressed, callback)) {
        return item;
    }
    return engine::MenuItem::create(callback);
}

engine::Sprite* OverlayButtons::frameSprite(const std::string& frame)
{
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
        return sprite;
    }
    engine::log("overlay: frame %s missing", frame.c_str());
    return engine::Sprite::create();
}

engine::Label* OverlayButtons::fontLabel(const std::string& font, const std::string& text)
{
    if (engine::Label* label = engine::Label::createWithBMFont(font, text)) {
        return label;
    }
    // The text is set even without the font, so the label still holds what the caller asked for.
    engine::Label* label = engine::Label::create();
    label->setString(text);
    return label;
}
