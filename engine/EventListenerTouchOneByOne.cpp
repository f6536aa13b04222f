/*
 * Makes a listener, enabled, unregistered and not swallowing, through createAndInit.
 */
#include "engine/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createAndInit<EventListenerTouchOneByOne>();
}

}  // namespace engine
