#pragma once

#include "engine/Layer.h"

// The level's pause menu and result screens, shown and hidden as a whole.
class GamePauseLayer : public engine::Layer {
public:
    static GamePauseLayer* create();
    // The pause layer of the running level, or null.
    static GamePauseLayer* getInstance();

    // Hidden until the pause menu or a result screen opens.
    bool init() override;

    // Shows the pause menu.
    void pauseLayer();
    // The pause menu's way back: hides it and gives the HUD its pause button back.
    void cbBackToGame(engine::Ref* sender);
    // A rewarded video ended during a level (the in-level video reward).
    void videoShowEnd(bool watched);

    GamePauseLayer() = default;

protected:
    ~GamePauseLayer() override;
};
