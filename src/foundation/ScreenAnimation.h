#pragma once

#include <string>

#include <json/value.h>

#include "engine/Vec2.h"

class AAObject;

namespace engine {
class Node;
}

// How every screen shows an animation it owns: loaded from its file (or
// from JSON parsed once), its root added to a parent and placed, its default
// action started; and, when the screen is done with it, stopped, detached
// with clean-up and deleted. The file is found through the search paths, with
// no sound folder, no delegate and speed 1.
class ScreenAnimation {
public:
    ScreenAnimation() = delete;

    // A new object owned by the caller, not yet on stage; null, with a log
    // line, when the file is missing or builds no root node, so no caller
    // ever reaches a node that is not there.
    static AAObject* load(const std::string& file);
    // The same, never null: a missing or unreadable file gives an animation
    // that shows nothing and has no root node.
    static AAObject* loadOrEmpty(const std::string& file);
    // A missing or unreadable file gives an animation that shows nothing.
    static AAObject* playFile(const std::string& file, engine::Node* parent, const engine::Vec2& position,
                              int z = 0);
    static AAObject* playLayers(const Json::Value& layers, engine::Node* parent, const engine::Vec2& position,
                                int z = 0);
    // Nothing for null; the pointer is null afterwards.
    static void discard(AAObject*& animation);

private:
    static AAObject* place(AAObject* animation, engine::Node* parent, const engine::Vec2& position, int z);
};
