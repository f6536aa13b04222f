#pragma once

#include <vector>

class AAObject;

namespace engine {
class Node;
}

// Each world's animated decorations and particle emitters on the map's
// content layer, placed by layout points from the bottom edge.
class WorldDecorations {
public:
    WorldDecorations() = delete;

    // Appends the animations it starts to `animations`, which owns them.
    static void addTo(int world, engine::Node* container, std::vector<AAObject*>& animations);
};
