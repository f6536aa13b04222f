#pragma once

#include "engine/Node.h"

namespace engine {

class Event;
class Touch;

// A full-window group of nodes: placed by its corner, while scale and
// rotation pivot on its centre (the pop-in of dialogs).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Handlers a layer's own touch listener can be bound to (listenToTouches);
    // nothing else calls them. A subclass overrides the ones it needs; the
    // compiler flags an override that does not say `override` and a
    // look-alike that hides one, so a layer's own handlers (onTouchBegin)
    // stay apart from these. The base claims nothing and does nothing.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    std::string getDumpKind() const override { return "layer"; }
};

}  // namespace engine
