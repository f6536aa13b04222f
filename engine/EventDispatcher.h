#pragma once

#include <map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

class EventListenerTouchOneByOne;
class Node;
class Touch;

// Hands touches to the registered listeners, front-most first: fixed
// priorities below 0 (lowest first), then the listeners attached to nodes of
// the running scene in the reverse of drawing order (higher z, later sibling,
// child before parent), then fixed priorities above 0. A listener gets nothing
// while its node is off stage or paused, or while it is disabled.
class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher holds a reference to the listener until it is removed;
    // the node's destructor removes its listeners.
    void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node);
    // `fixedPriority` must not be 0 (the place of the scene graph).
    void addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int fixedPriority);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return listeners_.size(); }

    // A touch at a world point, through the same path as the host's input.
    void dispatchTouch(TouchPhase phase, int touchId, const Vec2& location);

private:
    struct ActiveTouch;

    std::vector<EventListenerTouchOneByOne*> listenersInDispatchOrder() const;
    void appendSceneGraphListeners(const Node* node, std::vector<EventListenerTouchOneByOne*>& frontToBack) const;
    static bool isReceiving(const EventListenerTouchOneByOne* listener);
    void beginTouch(int touchId, const Vec2& location);
    void continueTouch(TouchPhase phase, int touchId, const Vec2& location);
    bool registerListener(EventListenerTouchOneByOne* listener);

    // Retained, in registration order.
    std::vector<EventListenerTouchOneByOne*> listeners_;
    std::map<int, ActiveTouch> activeTouches_;
};

}  // namespace engine
