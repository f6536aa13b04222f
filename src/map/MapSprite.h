#pragma once

#include <string>

#include "engine/Vec2.h"

namespace engine {
class Sprite;
}

// The sprites of the menus and the map, never null: a frame or picture that
// is missing (the engine logs it) gives an empty sprite in its place, so a
// screen is built whole even without one of its assets.
class MapSprite {
public:
    MapSprite() = delete;

    static engine::Sprite* frame(const std::string& name, const engine::Vec2& position = engine::Vec2());
    static engine::Sprite* picture(const std::string& file, const engine::Vec2& position = engine::Vec2());
};
