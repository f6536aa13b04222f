#pragma once

#include "engine/Scene.h"

// The main-menu scene, the first scene of the game, and the one the level
// map's return button makes anew.
class MainScene : public engine::Scene {
public:
    static MainScene* create();

    // Frees what the previous scene left in the caches, adds the menu and
    // starts its music.
    void onEnter() override;

    MainScene() = default;

protected:
    ~MainScene() override;
};
