#pragma once

#include <deque>
#include <functional>

namespace engine {
class Node;
}  // namespace engine

// The level map's own popups, one at a time: whether one is up over the map
// (any child at the popup z or above), and those that came due while one was
// up, waiting in order for it to close.
class MapPopupQueue {
public:
    MapPopupQueue(const engine::Node& map, int popupZ);

    bool isPopupOpen(const engine::Node* except = nullptr) const;
    void openWhenNoPopup(const std::function<void()>& open, const engine::Node* closing);
    // Opens the first waiting popup; false when none waits.
    bool openWaitingPopup();

private:
    const engine::Node& map;
    int popupZ;
    std::deque<std::function<void()>> waitingPopups;
};
