/*
 * Plays one level twice from a reset stage, save and heart system, and compares what the two runs
 * leave behind. A run fires a fixed series of taps through the event dispatcher, then gathers the
 * scene dump, the round counters and the rows read back from the save file into one record. The
 * test first checks that the record holds real play, then compares it with the second.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "SaveFileInspector.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/SceneDump.h"
#include "foundation/CounterUtility.h"
#include "foundation/HeartSystemUtil.h"
#include "play/GameScene.h"

namespace {

using playtest::PlayTest;
using playtest::PlayWorld;
using Phase = engine::EventDispatcher::TouchPhase;

// Holds plain strings and numbers, so the first run's record outlives the stage that the second
// run clears.
struct Outcome {
    std::string dump;
    std::vector<std::string> saveRows;
    int score = 0;
    int shots = 0;
};

// Level 9 of the shipped maps, with gold balls, played by a fixed script of
// taps fanning across the field, on the pinned clock that seeds every draw.
class Determinism : public PlayTest {
protected:
    Outcome playOnce()
    {
        // Hearts and progress outlive a scene, so they are reset along with the stage; otherwise
        // the second run could start from what the first one left.
        PlayWorld::clearStage();
        HeartSystemUtil::destroyInstance();
        PlayWorld::resetSave();
        scene_ = PlayWorld::resetStage();
        scene_ = PlayWorld::enterShippedLevel(9);
        EXPECT_NE(scene_, nullptr);
        PlayWorld::runSeconds(2.6f);
        engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
        for (int tap = 0; tap < 12; ++tap) {
            // x goes from 40 to 280 in steps of 24; for the twelfth tap 11 % 11 is 0, so it aims
            // at 40 again.
            const engine::Vec2 at(40.0f + 24.0f * static_cast<float>(tap % 11), 300.0f);
            touches->dispatchTouch(Phase::Began, 0, at);
            PlayWorld::runFrames(1);
            touches->dispatchTouch(Phase::Ended, 0, at);
            PlayWorld::runSeconds(1.2f);
        }
        Outcome outcome;
        outcome.dump = engine::SceneDump::dumpRunningScene();
        outcome.score = CounterUtility::getInstance()->roundScore;
        outcome.shots = CounterUtility::getInstance()->roundBullet;
        const SaveFileInspector save(engine::FileUtils::getInstance()->getWritablePath() + "usr");
        for (const SaveFileInspector::InfoCell& cell : save.infoCells()) {
            outcome.saveRows.push_back(cell.key + "=" + cell.value);
        }
        for (const SaveFileInspector::LevelCell& cell : save.levelCells()) {
            outcome.saveRows.push_back(std::to_string(cell.level) + ":" + std::to_string(cell.locked) + "," +
                                       std::to_string(cell.bestScore) + "," + std::to_string(cell.lastScore) + "," +
                                       std::to_string(cell.currentStar));
        }
        return outcome;
    }
    void TearDown() override
    {
        PlayTest::TearDown();
        PlayWorld::resetSave();
    }
};

TEST_F(Determinism, TheSameLevelSeedAndTouchesGiveTheSameSceneAndSave)
{
    const Outcome first = playOnce();
    const Outcome second = playOnce();
    // Two runs in which nothing happened would also be equal, so the first must show shots, score
    // and saved rows.
    EXPECT_GT(first.shots, 5) << "the script fired";
    EXPECT_GT(first.score, 0) << "the shots cleared balls";
    EXPECT_FALSE(first.saveRows.empty());
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.saveRows, second.saveRows);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both long dumps.
    EXPECT_TRUE(first.dump == second.dump) << "the two scene dumps differ";
}

}  // namespace
