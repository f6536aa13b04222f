#pragma once

#include "engine/Layer.h"

// The level map of one world. Its live instance receives the end of a
// rewarded video watched from the map.
class LevelLayer : public engine::Layer {
public:
    static LevelLayer* create();
    // The level map that is alive, or null.
    static LevelLayer* getInstance();

    bool init() override;

    // A rewarded video ended while the map is alive.
    void videoShowEnd(bool watched);

    LevelLayer() = default;

protected:
    ~LevelLayer() override;
};
