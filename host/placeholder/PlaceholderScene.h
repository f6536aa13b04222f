#pragma once

#include "engine/Scene.h"

// What the host shows until the game's own application plugs in: a dark
// background, a spinner that turns once every 6 s of running game time, and a
// marker that follows the finger, so a run's dump shows time, pauses and touches.
class PlaceholderScene : public engine::Scene {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kSpinnerTag = 2;
    static constexpr int kMarkerTag = 3;

    static PlaceholderScene* create();
    bool init() override;

private:
    void addTouchListener();
};
