#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Vec2.h"
#include "play/HudView.h"

class AAObject;
class CellData;
class GameBallLayer;
class GameScene;

namespace playtest {

// The play scene's world on the headless engine: a writable folder holding
// the generated level database, the generated resource tree with the
// level's sprite sheets loaded, the game's tuning, a 640 x 960 screen, and a
// running level scene. Frames are 1/60 s, as on the phone.
class PlayWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // False, with the reason on stderr, when the resources are missing.
    static bool prepare();
    // An empty stage with a fresh level scene on it, the clock pinned and
    // the round counters zeroed.
    static GameScene* resetStage();
    // The stage emptied and the running level forgotten.
    static void clearStage();
    // The player's save starts afresh: only level 1 is open.
    static void resetSave();
    // The board, top row first, becomes the running level's map.
    static void setLevel(const std::vector<std::string>& rowsTopDown, int levelNum);
    // The running level's field with its effects and background on the
    // scene, started as the scene starts it.
    // `adjust` may change the record before the field reads it.
    static GameBallLayer* startField(GameScene* scene, const std::vector<std::string>& rowsTopDown, int levelNum,
                                     HudView* hud, const std::function<void(CellData&)>& adjust = nullptr);
    // The field keeps its place for the rest of the test: an endless
    // override of a negligible speed, under which no zone, not even the dead
    // line, applies. For the tests of what stands on the field, not of its scroll.
    static void holdScroll(GameBallLayer* field);
    // The level's record from the level database, playing the board, top
    // row first; `adjust` may change the record first.
    static void setRealLevel(const std::vector<std::string>& rowsTopDown, int levelNum,
                             const std::function<void(CellData&)>& adjust = nullptr);
    // That level entered as the level-entry dialog enters it: its scene
    // replaces the running one, loads and builds its layers. Null, with a
    // test failure, when the layers do not come within 2 s.
    static GameScene* enterLevel(const std::vector<std::string>& rowsTopDown, int levelNum,
                                 const std::function<void(CellData&)>& adjust = nullptr);
    // The same with the level's own record and the map shipped for it.
    static GameScene* enterShippedLevel(int levelNum);
    static void runFrames(int count);
    static void runSeconds(float seconds);
};

// The HUD as the field and the balls see it, with every call written down.
class RecordingHud : public HudView {
public:
    void updateScore() override { ++scoreUpdates; }
    void goldEffects(const engine::Vec2& windowPoint) override { goldPoints.push_back(windowPoint); }
    void setPauseButton(bool on) override { isPauseOn = on; }
    void setPauseButtonEnabled(bool enabled) override { isPauseOn = enabled; }
    void setWeaponButton(bool allowed) override { areItemsAllowed = allowed; }
    AAObject* getDangerLineAnimation() const override { return dangerLine; }
    bool isRemindArmed() const override { return remindArmed; }
    void updateRemindWeapon(float) override { ++remindCalls; }
    void scheduleRemindWeapon(bool on) override { isRemindScheduled = on; }

    int scoreUpdates = 0;
    std::vector<engine::Vec2> goldPoints;
    bool isPauseOn = false;
    bool areItemsAllowed = false;
    AAObject* dangerLine = nullptr;
    bool remindArmed = true;
    int remindCalls = 0;
    bool isRemindScheduled = false;
};

// Every play test starts on an empty stage with a fresh level scene and
// leaves the stage empty.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PlayWorld::prepare());
        scene_ = PlayWorld::resetStage();
    }
    void TearDown() override { PlayWorld::clearStage(); }

    GameBallLayer* startField(const std::vector<std::string>& rowsTopDown, int levelNum = 1,
                              const std::function<void(CellData&)>& adjust = nullptr)
    {
        field_ = PlayWorld::startField(scene_, rowsTopDown, levelNum, &hud_, adjust);
        return field_;
    }

    GameScene* scene_ = nullptr;
    GameBallLayer* field_ = nullptr;
    RecordingHud hud_;
};

// A board of rows x cols of one token, for the tests that need a full field.
std::vector<std::string> fullBoard(int rows, int cols, const std::string& token);
// 12 empty rows of 9 but for the trapped friend in column 4 of the top row.
std::vector<std::string> friendOnlyBoard();

}  // namespace playtest
