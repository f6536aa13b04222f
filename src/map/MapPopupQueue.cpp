/*
 * Runs a popup's opener at once when the map has no child at the popup z or above, and otherwise
 * queues it, first in, first out.
 */
#include "map/MapPopupQueue.h"

#include "engine/Node.h"

MapPopupQueue::MapPopupQueue(const engine::Node& map, int popupZ) : map(map), popupZ(popupZ) {}

bool MapPopupQueue::isPopupOpen(const engine::Node* except) const
{
    for (const engine::Node* child : map.getChildren()) {
        if (child != except && child->getLocalZOrder() >= popupZ) {
            return true;
        }
    }
    return false;
}

void MapPopupQueue::openWhenNoPopup(const std::function<void()>& open, const engine::Node* closing)
{
    if (isPopupOpen(closing)) {
        waitingPopups.push_back(open);
    } else {
        open();
    }
}

bool MapPopupQueue::openWaitingPopup()
{
    if (waitingPopups.empty()) {
        return false;
    }
    // Copied and popped before the call, so an opener that re-enters the queue cannot run itself
    // twice.
    const std::function<void()> open = waitingPopups.front();
    waitingPopups.pop_front();
    open();
    return true;
}
