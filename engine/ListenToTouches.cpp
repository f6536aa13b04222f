#include "engine/ListenToTouches.h"

#include <utility>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace engine {

// Builds a listener from the handlers and registers it for the node through the director's event
// dispatcher. The handlers are moved in before registration, so the listener is complete when the
// dispatcher receives it.
EventListenerTouchOneByOne* listenToTouches(Node* node, SwallowTouches swallow, TouchHandlers handlers)
{
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow == SwallowTouches::Yes);
    listener->onTouchBegan = std::move(handlers.began);
    listener->onTouchMoved = std::move(handlers.moved);
    listener->onTouchEnded = std::move(handlers.ended);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

}  // namespace engine
