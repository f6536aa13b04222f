#pragma once

#include <functional>
#include <vector>

#include "map/LevelLayer.h"

namespace engine {
class Menu;
class Node;
class Ref;
}  // namespace engine

// The cloud bands at the ends of a world's pages and the switch to the next
// or previous world they start: a cloud curtain closes over the map, the
// map builds the new world behind it, and the curtain opens again. The map
// layer owns it; the bands' menus belong to the world's container.
class WorldSwitch {
public:
    // `rebuild` tears the shown world down and builds the one the map now names.
    WorldSwitch(LevelLayer& map, std::function<void()> rebuild);

    // The band to the next world at the top, to the previous at the bottom;
    // their buttons take touches when `inputOn`.
    void addSwitchBands(float pagesHeight, bool inputOn);
    void setBandsEnabled(bool enabled);
    // The container that held the bands goes with the shown world.
    void forgetBands() { switchMenus.clear(); }
    // From the tap on a band to the open curtain the map's input stays off,
    // whatever the new world's sequences ask for.
    bool isSwitchingWorld() const { return switching; }
    // The band's button `sender` is tapped.
    void airLoading(engine::Ref* sender, AirLoadType type);

private:
    void addSwitchButton(const char* frame, AirLoadType type, const engine::Vec2& position, bool inputOn);
    static engine::Node* makeCloudCurtain();
    void rebuildWorld(AirLoadType type, engine::Node* curtain);

    LevelLayer& map;
    std::function<void()> rebuild;
    std::vector<engine::Menu*> switchMenus;
    bool switching = false;
};
