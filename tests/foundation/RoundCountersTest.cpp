/*
 * Drives the CounterUtility service through the life of a level and checks both its counters in
 * memory and what saveData puts in the save file. Every test starts with a three-level database
 * and a clock stopped at a fixed second, so play time moves only when a test advances it. Tests
 * set the public counters directly; roundInfoclear marks the start of a level, and saveData may
 * follow several times before the next one.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "SaveFileInspector.h"
#include "SaveFolder.h"
#include "engine/Clock.h"

namespace {

class RoundCountersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database has to be in place before getInstance, which opens it, and the play-time
        // test counts its minutes from this moment.
        engine::Clock::setFixedTime(1700000000);
        folder_.writeLevelDatabase(numberedLevels(3));
        save_ = CounterUtility::getInstance();
    }
    // The fixed time is set for the whole process, so without this the tests that run later would
    // see a stopped clock.
    void TearDown() override { engine::Clock::useSystemTime(); }

    // Opens the file anew on each call, so the answer comes from the file and not from the
    // service's memory.
    std::string stored(const std::string& key) const { return SaveFileInspector(folder_.file("usr")).valueOf(key); }

    SaveFolder folder_;
    CounterUtility* save_ = nullptr;
};

TEST_F(RoundCountersTest, ComboRisesByOneUpToFiveExceptWithNoColourLeft)
{
    // Phase 3 leaves the combo where it is, so 2 stays 2 after four steps. In phases 0 and 1 it
    // climbs to 5 and stops: ten steps from 0 give 5.
    const struct {
        int phase;
        int start;
        int steps;
        int combo;
    } cases[] = {{0, 0, 3, 3}, {0, 0, 10, 5}, {1, 4, 1, 5}, {3, 2, 4, 2}, {3, 0, 1, 0}};
    for (const auto& c : cases) {
        save_->roundPhase = c.phase;
        save_->comboLevel = c.start;
        for (int i = 0; i < c.steps; ++i) {
            save_->comboLevelPlus();
        }
        EXPECT_EQ(save_->comboLevel, c.combo) << "phase " << c.phase << " from " << c.start;
    }
}

TEST_F(RoundCountersTest, NewShotClearsItsScoreAndReboundsOnly)
{
    save_->roundScore = 1200;
    save_->comboLevel = 2;
    save_->hitInfo = 80;
    save_->rebound();
    save_->rebound();
    EXPECT_EQ(save_->reboundCount, 2);
    save_->hitInfoClear();
    EXPECT_EQ(save_->reboundCount, 0);
    EXPECT_EQ(save_->hitInfo, 0);
    EXPECT_EQ(save_->roundScore, 1200);
    EXPECT_EQ(save_->comboLevel, 2);
}

TEST_F(RoundCountersTest, LevelStartZeroesEveryCounter)
{
    int* counters[] = {&save_->roundScore,         &save_->clearPercent,    &save_->roundBubbleDestroy,
                       &save_->roundBullet,        &save_->roundGoodBullet, &save_->roundBestComboScore,
                       &save_->spDealtCount,       &save_->comboLevel,      &save_->reboundCount,
                       &save_->hitInfo,            &save_->roundPhase,      &save_->nextSpecialFlag};
    // Each counter is made non-zero first, so that a zero afterwards proves the reset.
    for (int* counter : counters) {
        *counter = 3;
    }
    save_->roundInfoclear();
    for (int* counter : counters) {
        EXPECT_EQ(*counter, 0);
    }
}

TEST_F(RoundCountersTest, SpecialBubblesAreAllowedWhileFewerThanTheLevelAllows)
{
    EXPECT_FALSE(save_->canputSP());  // no running level
    // A special bubble is allowed while dealt < spNum: 2 of 3 leaves room, 3 of 3 does not, and 5
    // of 1 is refused too.
    const struct {
        int spNum;
        int dealt;
        bool allowed;
    } cases[] = {{0, 0, false}, {3, 0, true}, {3, 2, true}, {3, 3, false}, {1, 5, false}};
    for (const auto& c : cases) {
        auto record = engine::RefPtr<CellData>::adopt(new CellData());
        record->spNum = c.spNum;
        save_->setCurrentRoundInfo(std::move(record));
        save_->spDealtCount = c.dealt;
        EXPECT_EQ(save_->canputSP(), c.allowed) << c.spNum << " " << c.dealt;
    }
}

TEST_F(RoundCountersTest, RunningLevelRecordIsOwnedAndReplaced)
{
    // adopt takes over the reference the new record starts with, so the count is 1 here and 2 once
    // the service holds the record too.
    const auto first = engine::RefPtr<CellData>::adopt(new CellData());  // the test's own look at it
    save_->setCurrentRoundInfo(first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    const engine::RefPtr<CellData> second = save_->getCellInfoOf(2);
    save_->setCurrentRoundInfo(second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(save_->currentRoundInfo, second.get());
    // The count of 1 afterwards shows that shutdown gives back the service's reference. save_
    // dangles from here on, so nothing below may use it.
    CounterUtility::destroyInstance();
    EXPECT_EQ(second->getReferenceCount(), 1u);
}

// saveData adds only what is new since the level's last save: bullets read 5, 5 and then 7, not 5
// + 5 + 7. After roundInfoclear the next 3 count in full, giving 10. The best combo is a maximum,
// so 200 leaves 300 in place.
TEST_F(RoundCountersTest, LevelTotalsAreAddedOncePerLevelHoweverOftenItIsSaved)
{
    save_->roundBubbleDestroy = 10;
    save_->roundBullet = 5;
    save_->roundGoodBullet = 2;
    save_->roundBestComboScore = 300;
    save_->saveData();
    save_->saveData();  // the fail screen's path saves twice
    EXPECT_EQ(stored("TotalBubbleDestroy"), "10");
    EXPECT_EQ(stored("TotalBullet"), "5");
    EXPECT_EQ(stored("TotalGoodBullet"), "2");
    EXPECT_EQ(stored("BestComboScore"), "300");

    save_->roundBullet = 7;  // play went on after the first save
    save_->saveData();
    EXPECT_EQ(stored("TotalBullet"), "7");

    save_->roundInfoclear();
    save_->roundBubbleDestroy = 4;
    save_->roundBullet = 3;
    save_->roundBestComboScore = 200;
    save_->saveData();
    EXPECT_EQ(stored("TotalBubbleDestroy"), "14");
    EXPECT_EQ(stored("TotalBullet"), "10");
    EXPECT_EQ(stored("TotalGoodBullet"), "2");
    EXPECT_EQ(stored("BestComboScore"), "300");
}

TEST_F(RoundCountersTest, PlayTimeGrowsByTheMinutesBetweenSavesAndAtLeastOnePerLevel)
{
    save_->saveData();
    EXPECT_EQ(stored("TotalPlayTime"), "1");
    // Five and a half minutes count as 5 whole ones on top of the first save's minimum of 1,
    // giving 6. The next level's first save adds its own minimum, giving 7.
    engine::Clock::advance(5 * 60 + 30);
    save_->saveData();
    EXPECT_EQ(stored("TotalPlayTime"), "6");
    save_->saveData();
    EXPECT_EQ(stored("TotalPlayTime"), "6");
    save_->roundInfoclear();
    save_->saveData();
    EXPECT_EQ(stored("TotalPlayTime"), "7");
}

TEST_F(RoundCountersTest, SaveStoresTheElevenProperties)
{
    struct Property {
        void (CounterUtility::*set)(int);
        const char* key;
    };
    const std::vector<Property> stored = {
        {&CounterUtility::setCurrentGold, "CurrentGold"}, {&CounterUtility::setCurrentHeart, "CurrentHeart"},
        {&CounterUtility::setCurrentColor, "CurrentColor"}, {&CounterUtility::setCurrentBoom, "CurrentBoom"},
        {&CounterUtility::setCurrentMock, "CurrentMock"}, {&CounterUtility::setGameBoom, "GameBoom"},
        {&CounterUtility::setGameColor, "GameColor"},     {&CounterUtility::setGameMock, "GameMock"},
        {&CounterUtility::setLastTime, "LastTime"},       {&CounterUtility::setHeartTime, "HeartTime"},
        {&CounterUtility::setMaxHeartCount, "MaxHeartCount"},
    };
    // The values 100 to 110 all differ, so a property stored under another one's key would show.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        (save_->*stored[i].set)(100 + static_cast<int>(i));
    }
    save_->setGiveHearts(9);
    save_->saveData();
    SaveFileInspector file(folder_.file("usr"));
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(file.valueOf(stored[i].key), std::to_string(100 + i)) << stored[i].key;
    }
}

}  // namespace
