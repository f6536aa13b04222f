#pragma once

#include "engine/Scene.h"

class GameBackgroundLayer;
class GameBallLayer;
class GameBulletLayer;
class GameEffectsLayer;
class GameMaskLayer;
class GamePauseLayer;

// The scene of one level, holding its six layers.
class GameScene : public engine::Scene {
public:
    // The tag of the scene's own shake, so that two bombs shake it once.
    static constexpr int kShakeTag = 125;

    static GameScene* create();

    // Shakes the whole scene once, unless it is shaking already.
    void screenShake();
    // The level's opening has ended: the guide of the newest level may start.
    void useNewGuide();

    // The layers, owned by the scene graph; null until they are built.
    GameBackgroundLayer* backgroundLayer = nullptr;
    GameBallLayer* ballLayer = nullptr;
    GameBulletLayer* bulletLayer = nullptr;
    GameEffectsLayer* effectsLayer = nullptr;
    GameMaskLayer* maskLayer = nullptr;
    GamePauseLayer* pauseOverlayLayer = nullptr;

    GameScene() = default;

protected:
    ~GameScene() override = default;
};
