#pragma once

#include <functional>

#include "engine/Ref.h"

namespace engine {

class Event;
class Node;
class Touch;

// Receives touches one at a time. `onTouchBegan` returns whether the listener
// claims the touch; only a claimed touch brings its moves, end or cancel. A
// swallowing listener that claims a touch hides it from the listeners after it.
class EventListenerTouchOneByOne : public Ref {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Set by the dispatcher.
    Node* getAssociatedNode() const { return associatedNode_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

private:
    friend class EventDispatcher;

    bool swallowTouches_ = false;
    bool enabled_ = true;
    Node* associatedNode_ = nullptr;
    int fixedPriority_ = 0;
    bool registered_ = false;
};

}  // namespace engine
