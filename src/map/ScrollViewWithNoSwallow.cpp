#include "map/ScrollViewWithNoSwallow.h"

#include "engine/EventListenerTouchOneByOne.h"

ScrollViewWithNoSwallow* ScrollViewWithNoSwallow::create()
{
    return engine::createAndInit<ScrollViewWithNoSwallow>();
}

bool ScrollViewWithNoSwallow::init()
{
    return ScrollView::init();
}

void ScrollViewWithNoSwallow::setTouchEnabled(bool enabled)
{
    ScrollView::setTouchEnabled(enabled);
    // The base makes a new, swallowing listener each time touch goes on.
    if (enabled && getTouchListener() != nullptr) {
        getTouchListener()->setSwallowTouches(false);
    }
}
