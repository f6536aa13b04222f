#pragma once

#include "engine/Layer.h"

// The level's bottom layer: the background picture.
class GameBackgroundLayer : public engine::Layer {
public:
    static GameBackgroundLayer* create();
    bool init() override;

    using engine::Layer::update;
    // Hooks the scene and the field call as play goes on; the picture does
    // not change with them.
    void update();
    void updateBoom();

    GameBackgroundLayer() = default;

protected:
    ~GameBackgroundLayer() override = default;
};
