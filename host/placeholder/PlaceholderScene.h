#pragma once

#include "engine/Color.h"
#include "engine/Scene.h"

// What the host shows until the game's own application plugs in: a dark
// background, a gold spinner that turns once every 6 s of running game time,
// and a white marker that follows the finger, so a run's dump shows time, pauses and touches.
class PlaceholderScene : public engine::Scene {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kSpinnerTag = 2;
    static constexpr int kMarkerTag = 3;

    static PlaceholderScene* create();
    bool init() override;

private:
    static engine::Node* makeSquare(const engine::Color4B& color, float side);
    void addTouchListener();
};
