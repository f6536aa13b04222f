#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FoundationWorld.h"
#include "engine/Vec2.h"

class CellData;
class GameMaskLayer;
class GamePauseLayer;
class GameScene;

// A running level as the overlays see it, headless: a foundation world of
// 100 levels (star scores 1000, 2000 and 3000 times the level), the
// generated resources with the level's sprite sheets, a 640 x 960 screen,
// and a real level scene holding the play layers, the HUD and the overlay
// layer, built as the scene builds them once its loading ends.
class LevelStage : public FoundationWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Levels 2 to `level` unlocked.
    static void unlockLevelsUpTo(int level);
    // The level becomes the running one, its record changed first by
    // `adjust` when given, and its scene is built in place of the running
    // one; the HUD's buttons are on, as after the level's opening.
    void enterLevel(int level, const std::function<void(CellData&)>& adjust = nullptr);
    // The launcher changes its shot into a bomb or a colour ball of the
    // level's board: the field of the shipped map of the level, started.
    void startField(int level);
    // A shot of the node's kind in the gun, holding its node as the launcher's shots do.
    void loadGun(const char* token, int colour);
    // The stocks carried into the level.
    static void setStocks(int bombs, int colourBalls, int pathMarkers);
    // A touch that begins and ends at one design point.
    static void tap(const engine::Vec2& point);
    // Game time in frames of 1/60 s.
    static void runSeconds(float seconds);
    // Lines of the log that tell of a file or a node that is not there.
    std::vector<std::string> missingLines() const;
    // The running scene is the level map of the world, with or without the
    // walk, opening the level's entry dialog (0 for none).
    static void expectMapOpened(int world, bool walks, int level);
    // Times a sound was started since the stage was built.
    static int timesPlayed(const std::string& sound);

    GameScene* scene = nullptr;
    GameMaskLayer* hud = nullptr;
    GamePauseLayer* overlay = nullptr;
    int videosStarted = 0;
};
