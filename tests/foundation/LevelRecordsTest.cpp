/*
 * Checks the level records that CounterUtility builds from two sources: the level database, which
 * defines each level, and the player's save, which holds progress. The fixture writes the database
 * first and then takes the service, because a new save is made from it. Tests act through the
 * service and mostly check the stored rows through a separate inspector, so they see what was
 * written and not just what is in memory.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "SaveFileInspector.h"
#include "SaveFolder.h"
#include "engine/Log.h"

namespace {

constexpr int kStarLevel = 8;

class LevelRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<LevelRow> levels = numberedLevels(100);
        // Rows start at level 1, so level 8 sits at index 7. It gets its own star scores, far from
        // even steps, to show that the stars follow the level's own row.
        LevelRow& starLevel = levels[kStarLevel - 1];
        starLevel.aScore = 1500;
        starLevel.bScore = 3000;
        starLevel.cScore = 6000;
        starLevel.mapName = "map8";
        starLevel.spRate = "0.50.30.2";
        starLevel.spNum = 3;
        folder_.writeLevelDatabase(levels);
        save_ = CounterUtility::getInstance();
    }

    // A new player: the save is made again from the level database.
    void startOver()
    {
        // The service goes before the file is removed, so the new instance finds no save and
        // starts from the level database.
        CounterUtility::destroyInstance();
        std::remove(folder_.file("usr").c_str());
        save_ = CounterUtility::getInstance();
    }

    // Plays one round to its end. The record is chosen and the round cleared first; score and
    // percent are set last, right before savePlayScore() uses them.
    void play(int level, int score, int percent)
    {
        save_->setCurrentRoundInfo(save_->getCellInfoOf(level));
        save_->roundInfoclear();
        save_->roundScore = score;
        save_->clearPercent = percent;
        save_->savePlayScore();
    }

    SaveFileInspector::LevelCell storedRow(int level) const
    {
        // Throws if the save has no row for the level, which fails the test instead of reading
        // past the end.
        return SaveFileInspector(folder_.file("usr")).levelCells().at(static_cast<std::size_t>(level - 1));
    }

    SaveFolder folder_;
    CounterUtility* save_ = nullptr;
};

TEST_F(LevelRecordsTest, RecordJoinsTheLevelDefinitionAndTheProgress)
{
    save_->unlockLevel(kStarLevel);
    // Buying stores the given score as both best and last score, which is why the record shows
    // 6100 twice.
    save_->buyThreeStar(kStarLevel, 6100);
    const engine::RefPtr<CellData> record = save_->getCellInfoOf(kStarLevel);
    EXPECT_EQ(record->levelNum, kStarLevel);
    EXPECT_EQ(record->mapName, "map8");
    EXPECT_EQ(record->aScore, 1500);
    EXPECT_EQ(record->bScore, 3000);
    EXPECT_EQ(record->cScore, 6000);
    EXPECT_FLOAT_EQ(record->spRate[0], 0.5f);
    EXPECT_FLOAT_EQ(record->spRate[1], 0.3f);
    EXPECT_FLOAT_EQ(record->spRate[2], 0.2f);
    EXPECT_EQ(record->spNum, 3);
    EXPECT_EQ(record->bestScore, 6100);
    EXPECT_EQ(record->lastScore, 6100);
    EXPECT_EQ(record->currentStar, 3);
    EXPECT_FALSE(record->locked);
    // The returned RefPtr is the sole owner: the service keeps no reference to a record it hands
    // out.
    EXPECT_EQ(record->getReferenceCount(), 1u);

    const engine::RefPtr<CellData> boss = save_->getCellInfoOf(50);
    EXPECT_EQ(boss->bossBlood, 400);
    EXPECT_TRUE(boss->locked);
}

TEST_F(LevelRecordsTest, LevelWithoutRowsGivesAnEmptyRecord)
{
    // The database ends at level 100. The answer is still a record, with the number asked for and
    // empty values, and it counts as unlocked, so the lock flag does not tell whether a level
    // exists.
    const engine::RefPtr<CellData> record = save_->getCellInfoOf(500);
    EXPECT_EQ(record->levelNum, 500);
    EXPECT_EQ(record->mapName, "");
    EXPECT_EQ(record->aScore, 0);
    EXPECT_EQ(record->cScore, 0);
    EXPECT_EQ(record->bestScore, 0);
    EXPECT_FALSE(record->locked);
    EXPECT_FALSE(save_->isLockedLevel(500));
}

TEST_F(LevelRecordsTest, SpecialRatesAreThreePiecesOfThreeCharacters)
{
    const struct {
        const char* text;
        float rates[3];
    } cases[] = {
        {"0.50.30.2", {0.5f, 0.3f, 0.2f}}, {"0.10.20.3", {0.1f, 0.2f, 0.3f}}, {"1.00.00.5", {1.0f, 0.0f, 0.5f}},
        {"0.10.2", {0.1f, 0.2f, 0.0f}},    {"0.5", {0.5f, 0.0f, 0.0f}},       {"0.", {0.0f, 0.0f, 0.0f}},
        {"", {0.0f, 0.0f, 0.0f}},          {"0.90.80.7999", {0.9f, 0.8f, 0.7f}},
    };
    std::vector<LevelRow> levels;
    // Gives each case a level of its own, numbered from 1, so a single database serves them all.
    for (const auto& c : cases) {
        LevelRow row;
        row.level = static_cast<int>(levels.size()) + 1;
        row.spRate = c.text;
        levels.push_back(row);
    }
    folder_.writeLevelDatabase(levels);
    startOver();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const engine::RefPtr<CellData> record = save_->getCellInfoOf(static_cast<int>(i) + 1);
        for (int piece = 0; piece < 3; ++piece) {
            EXPECT_FLOAT_EQ(record->spRate[piece], cases[i].rates[piece]) << cases[i].text << " piece " << piece;
        }
    }
}

TEST_F(LevelRecordsTest, WonLevelKeepsTheBestScoreAndNeverLosesStars)
{
    // Star scores 1500 / 3000 / 6000; each round is played after the one before.
    const struct {
        int score;
        int percent;
        int best;
        int last;
        int stars;
    } rounds[] = {
        {1000, 100, 1000, 1000, 0}, {1500, 100, 1500, 1500, 1}, {5000, 100, 5000, 5000, 2},
        {100, 100, 5000, 100, 2},   {9000, 99, 5000, 100, 2},    {7000, 100, 7000, 7000, 3},
        {100, 100, 7000, 100, 3},   {0, 0, 7000, 100, 3},
    };
    for (const auto& round : rounds) {
        play(kStarLevel, round.score, round.percent);
        const SaveFileInspector::LevelCell row = storedRow(kStarLevel);
        EXPECT_EQ(row.bestScore, round.best) << round.score;
        EXPECT_EQ(row.lastScore, round.last) << round.score;
        EXPECT_EQ(row.currentStar, round.stars) << round.score;
        // After a won round the record in memory must agree with the stored row, since both are
        // read later.
        if (round.percent == 100) {
            EXPECT_EQ(save_->currentRoundInfo->bestScore, round.best);
            EXPECT_EQ(save_->currentRoundInfo->lastScore, round.last);
            EXPECT_EQ(save_->currentRoundInfo->currentStar, round.stars);
        }
    }
}

TEST_F(LevelRecordsTest, StarsFollowTheStarScoresOfTheLevel)
{
    const struct {
        int score;
        // Each star score is tried one point below and exactly on it; reaching it is enough for
        // the star.
        int stars;
    } cases[] = {{0, 0}, {1499, 0}, {1500, 1}, {2999, 1}, {3000, 2}, {5999, 2}, {6000, 3}, {100000, 3}};
    for (const auto& c : cases) {
        // Stars never drop, so a new save for each score shows what that score earns by itself.
        startOver();
        play(kStarLevel, c.score, 100);
        EXPECT_EQ(storedRow(kStarLevel).currentStar, c.stars) << c.score;
    }
}

TEST_F(LevelRecordsTest, BoughtThreeStarsNeverLowerTheBestScore)
{
    const struct {
        int bestBefore;
        int bought;
        int best;
    } cases[] = {{5000, 900, 5000}, {5000, 6500, 6500}, {0, 900, 900}};
    // The bought score always becomes the last score but the best score only when it is higher:
    // 900 after 5000 leaves 5000. The third case buys without any round played.
    for (const auto& c : cases) {
        startOver();
        if (c.bestBefore > 0) {
            play(kStarLevel, c.bestBefore, 100);
        }
        save_->buyThreeStar(kStarLevel, c.bought);
        const SaveFileInspector::LevelCell row = storedRow(kStarLevel);
        EXPECT_EQ(row.bestScore, c.best) << c.bought;
        EXPECT_EQ(row.lastScore, c.bought);
        EXPECT_EQ(row.currentStar, 3);
    }
}

TEST_F(LevelRecordsTest, StarGatesOpenInOrderWhenTheStarsReachThem)
{
    // The gates are levels 25, 50, 75 and 100. One opens when the stars suffice and the level
    // before it is open, and the check stops at the first gate that stays shut: with 300 stars and
    // level 74 locked, gate 75 stays shut and so does 100, although 99 is open. Asking for a gate
    // that is itself shut opens nothing, not even 25 with 258 stars.
    const struct {
        const char* what;
        std::vector<int> open;
        int stars;
        int unlock;
        std::vector<int> opened;
        std::vector<int> locked;
    } cases[] = {
        {"49 stars keep gate 25 shut", {24}, 49, 25, {24}, {25}},
        {"50 stars open gate 25 from any unlock", {24}, 50, 3, {3, 25}, {26, 50}},
        {"an unlock of the gate itself", {24}, 50, 25, {25}, {50}},
        {"106 stars and level 49 open gate 50 too", {24, 49}, 106, 2, {25, 50}, {75}},
        {"gate 50 waits for level 49", {24}, 106, 2, {25}, {50}},
        {"the loop stops at the first shut gate", {24, 49, 99}, 300, 5, {25, 50}, {75, 100}},
        {"all four gates", {24, 49, 74, 99}, 259, 1, {25, 50, 75, 100}, {}},
        {"gate 100 shut below 259", {24, 49, 74, 99}, 258, 1, {25, 50, 75}, {100}},
        {"a shut gate changes nothing", {24, 49, 74, 99}, 258, 100, {}, {25, 50, 75, 100}},
        {"gate 25 shut stops later gates", {49}, 300, 49, {49}, {25, 50}},
    };
    for (const auto& c : cases) {
        startOver();
        // With no stars the gate loop stops at once, so these only open their own levels.
        save_->setStarAllCount(0);
        for (const int level : c.open) {
            save_->unlockLevel(level);
        }
        // Raised only after the preparing unlocks, so the single unlock below is the one that can
        // open gates.
        save_->setStarAllCount(c.stars);
        save_->unlockLevel(c.unlock);
        for (const int level : c.opened) {
            EXPECT_FALSE(save_->isLockedLevel(level)) << c.what << ": level " << level;
        }
        for (const int level : c.locked) {
            EXPECT_TRUE(save_->isLockedLevel(level)) << c.what << ": level " << level;
        }
    }
}

TEST_F(LevelRecordsTest, MaxUnlockLevelCountsTheOpenLevels)
{
    EXPECT_EQ(save_->getMaxUnlockLevel(), 1);
    for (int level = 2; level <= 30; ++level) {
        // From level 25 on the unlock needs 50 stars; left at 0, gate 25 would refuse and the
        // result would fall short of 30.
        save_->setStarAllCount(level >= 25 ? 50 : 0);
        save_->unlockLevel(level);
    }
    EXPECT_EQ(save_->getMaxUnlockLevel(), 30);
    EXPECT_EQ(save_->getLevelNum(), 100);
}

TEST_F(LevelRecordsTest, StarCountSumsEveryLevel)
{
    play(1, 3000, 100);  // 3 stars of 1000 / 2000 / 3000
    play(2, 2500, 100);  // 1 star of 2000 / 4000 / 6000
    // Three stars whatever the score, so the sum is 3 + 1 + 3 = 7.
    save_->buyThreeStar(9, 10);
    EXPECT_EQ(save_->getStarCount(), 7);
    EXPECT_EQ(save_->getStarAllCount(), 7);
    save_->setStarAllCount(0);
    // Clearing the round counts the stars again from the levels, which replaces the 0 set by hand.
    save_->roundInfoclear();
    EXPECT_EQ(save_->getStarAllCount(), 7);
}

TEST_F(LevelRecordsTest, LevelTableThatCannotBeReadCountsNoLevels)
{
    // The save from SetUp stays in place. startOver() would not do here, as it makes the save from
    // this very database.
    folder_.writeLevelDatabaseWithoutTable();
    CounterUtility::destroyInstance();
    save_ = CounterUtility::getInstance();
    // Created after the new instance, so the lines checked come from getLevelNum() and not from
    // start-up.
    engine::LogCapture log;
    EXPECT_EQ(save_->getLevelNum(), 0);
    EXPECT_TRUE(log.contains("get Level Num error : 1"));
    EXPECT_TRUE(log.contains("select error [getLevelNum]"));
}

}  // namespace
