#pragma once

#include "engine/Layer.h"

// The main menu's layer.
class MainLayer : public engine::Layer {
public:
    static MainLayer* create();
    bool init() override;

    MainLayer() = default;

protected:
    ~MainLayer() override = default;
};
