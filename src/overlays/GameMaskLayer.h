#pragma once

#include "engine/Layer.h"

namespace engine {
class MenuItem;
}

// The heads-up layer of a running level. Its live instance is what the
// application reaches when the app goes to the background.
class GameMaskLayer : public engine::Layer {
public:
    static GameMaskLayer* create();
    // The HUD of the running level, or null when no level runs.
    static GameMaskLayer* getInstance();

    bool init() override;

    // The pause button: opens the pause menu while play runs, and closes it
    // again, resuming play, while it is open.
    void cbPause(engine::Ref* sender);
    // The app goes to the background: opens the pause menu while play runs.
    // It never closes the menu or resumes play, so a game left in the
    // background is always found paused.
    void pauseForBackground();
    // Enables and shows, or disables and hides, the pause button.
    void setPauseButton(bool on);

    // Disabled until the level's opening ends.
    engine::MenuItem* pauseItem = nullptr;

    GameMaskLayer() = default;

protected:
    ~GameMaskLayer() override;

private:
    bool isPauseButtonActive() const;
    static bool isPauseMenuOpen();
    void openPauseMenu();
    static void playButtonSound();
};
