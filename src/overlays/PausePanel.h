#pragma once

#include "engine/Vector.h"

class GamePauseLayer;

namespace engine {
class Node;
}

// The pause panel on the overlay layer: the dim that resumes on a touch,
// the panel that swings in with its ways out and its music and sound
// switches, and the resume button in the place of the HUD's. Its buttons
// call the layer's handlers; the nodes it adds are kept to be removed
// together when play goes on.
class PausePanel {
public:
    // The panel's swing in and out.
    static constexpr float kSwingSeconds = 0.3f;

    explicit PausePanel(GamePauseLayer& layer) : layer(layer) {}

    void show();
    void remove();
    // Flips the stored setting, the volume it rules and the panel's off-mark.
    void toggleSetting(const char* key, int markTag, bool isMusic);

private:
    void addPanel();
    void addCopyButton();

    GamePauseLayer& layer;
    engine::Vector<engine::Node*> pauseNodes;
};
