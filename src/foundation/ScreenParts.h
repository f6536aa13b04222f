#pragma once

#include <string>

#include "engine/MenuItem.h"
#include "engine/Vec2.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The sprites, labels and buttons every screen is built of, never null: a
// frame, picture or font that is missing (the engine logs it) gives an empty
// node of the same kind in its place, so a screen is built whole, and keeps
// its tags, positions and texts, even without one of its assets.
class ScreenParts {
public:
    ScreenParts() = delete;

    static engine::Sprite* frameSprite(const std::string& frame, const engine::Vec2& position = engine::Vec2());
    static engine::Sprite* pictureSprite(const std::string& file, const engine::Vec2& position = engine::Vec2());
    // Without its font the label still holds its text, so counts can be read.
    static engine::Label* fontLabel(const std::string& font, const std::string& text,
                                    const engine::Vec2& position = engine::Vec2());
    // Buttons of two sprite frames or two picture files (normal, pressed). A
    // missing pressed image leaves the normal one showing while pressed.
    static engine::MenuItemSprite* frameButton(const std::string& normal, const std::string& pressed,
                                               const engine::MenuItem::Callback& callback,
                                               const engine::Vec2& position = engine::Vec2());
    static engine::MenuItemSprite* pictureButton(const std::string& normal, const std::string& pressed,
                                                 const engine::MenuItem::Callback& callback,
                                                 const engine::Vec2& position = engine::Vec2());
    // The grey look a button shows while it is disabled; null stays null, so
    // a button without that picture shows its normal image instead.
    static engine::Sprite* greyPicture(engine::Sprite* picture);
};
