#pragma once

#include "engine/Scene.h"
#include "overlays/WeaponType.h"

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

    // MaxUnlockLevel: the highest unlocked level when the level was entered.
    virtual int getMaxUnlockLevel() const { return MaxUnlockLevel; }
    virtual void setMaxUnlockLevel(int level) { MaxUnlockLevel = level; }
    // Holds the play layers (their own nodes, not their children) and shows
    // the pause layer; the pause button and the items are off meanwhile.
    void gamePause();
    // Undoes gamePause.
    void gameContinue();
    // The purchase panel of one item; the panel is not part of the game yet,
    // so the level is continued at once rather than left paused.
    void buyWeaponLayer(WeaponType type);
    // Saves the round and opens the map of the level's world.
    void backToLevel();
    // Level 8 teaches the three-star purchase while its record lacks a star.
    void useNewGuideFor8();

    int MaxUnlockLevel = 0;

protected:
    ~GameScene() override = default;
};
