/*
 * Plays boss levels and the friend's idle loop on prepared boards and checks health, animations,
 * thrown balls and the win. A strike lowers the health, moves the blood bar and swaps the waiting
 * animation for the hit one; the last strike ends play and leaves a delayed win running on the
 * field. Throws come from updateBoss, which some tests call directly and others let the scheduler
 * reach. Tests that go through several boards clear and reset the stage between them, since a
 * field carries its boss state along.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "play/Ball.h"
#include "play/GameBallLayer.h"

namespace {

using playtest::PlayTest;
using playtest::PlayWorld;

// Has to match the tag the flinch action is given in play, or the lookup by tag finds nothing.
constexpr int kFlinchTag = 101;

// The boss anchored at (4, 6) with its body above and beside it; nothing
// below, where it throws.
const std::vector<std::string> kBossBoard = [] {
    // Index 0 is the top row, so in a board of 8 rows board[1] is row 6, and the fifth cell in it
    // puts the anchor at (4, 6).
    std::vector<std::string> board = playtest::fullBoard(8, 9, "Nd0");
    board[0] = "  Nd0 Nd0 Ai0 Ai0 Ai0 Nd0 Nd0 Nd0 Nd0";
    board[1] = "Nd0 Nd0 Nd0 Ai0 Dp0 Ai0 Nd0 Nd0 Nd0";
    return board;
}();

std::string filledCells(const LogicMap& map)
{
    std::string cells;
    for (const LogicNode* cell : map.cells) {
        // Empty cells and the boss's own parts are of other kinds and drop out. The boss boards
        // hold no plain ball at the start, so what is listed after a throw came from that throw.
        // Each entry ends in a space, as do the expected strings.
        if (cell->controller->kind == NodeKindPlain) {
            cells += std::to_string(cell->coordinate.x) + "," + std::to_string(cell->coordinate.y) + " ";
        }
    }
    return cells;
}

class BossTest : public PlayTest {
protected:
    // The health is written into the level's record through the callback. A failed ASSERT here
    // leaves only this helper, not the calling test, which would then go on with a null animation.
    void startBoss(int blood, const std::vector<std::string>& board = kBossBoard, int level = 25)
    {
        startField(board, level, [blood](CellData& record) { record.bossBlood = blood; });
        ASSERT_NE(field_->bossWaitAni, nullptr);
    }
    engine::Node* depletion() const { return field_->bossBloodBar->getChildByTag(1); }
    // One row under the anchor, (4, 5) on the usual board; it tells the flinch where the strike
    // came from.
    MapCoordinate below() const { return makeMapCoordinate(field_->bossCoordinate.x, field_->bossCoordinate.y - 1); }
};

TEST_F(BossTest, Setup_WaitsInAColourWithAHiddenHitAndAFullBar)
{
    startBoss(300);
    EXPECT_EQ(field_->bossCoordinate, makeMapCoordinate(4, 6));
    EXPECT_GE(field_->bossNode->color, 0);
    EXPECT_LE(field_->bossNode->color, 6);
    EXPECT_TRUE(field_->bossWaitAni->getRootNode()->isVisible());
    EXPECT_FALSE(field_->bossSufferBeatingAni->getRootNode()->isVisible());
    EXPECT_FALSE(field_->exchangeBallAni->getRootNode()->isVisible());
    EXPECT_FALSE(field_->bossOverAni->getRootNode()->isVisible());
    ASSERT_NE(field_->bossBloodBar, nullptr);
    EXPECT_EQ(field_->bossBloodBar->getPosition(), field_->bossBarHome);
    EXPECT_FALSE(depletion()->isVisible());
    EXPECT_EQ(field_->totalBossBlood, 300);
}

TEST_F(BossTest, Colour_OnTheNewestLevelSevenStartsAtZero)
{
    // Level 7 must be the newest one unlocked, so the save is emptied and levels 2 to 7 are opened
    // one by one. The reset at the end keeps this progress from later tests.
    PlayWorld::resetSave();
    CounterUtility* save = CounterUtility::getInstance();
    save->setStarAllCount(300);
    for (int level = 2; level <= 7; ++level) {
        save->unlockLevel(level);
    }
    startBoss(300, kBossBoard, 7);
    EXPECT_EQ(field_->bossNode->color, 0);
    PlayWorld::resetSave();
}

TEST_F(BossTest, Strikes_ThreeBeatAHealthOf300AndOf250WithoutALastBarAnimation)
{
    // A strike costs 100. From 300 the health goes 200, 100, 0; from 250 it goes 150, 50, -50.
    // Both are beaten by the third strike, but only the first lands exactly on zero.
    for (const int blood : {300, 250}) {
        SCOPED_TRACE(blood);
        startBoss(blood);
        // Returns true while the boss still has health left, the opposite sense of runBossHitAni,
        // which returns true when the strike beats it.
        EXPECT_TRUE(field_->updateBossBlood());
        PlayWorld::runSeconds(0.6f);
        EXPECT_TRUE(field_->updateBossBlood());
        // Gives the bar time to finish moving, so an action found after the third strike can only
        // belong to that strike.
        PlayWorld::runSeconds(0.6f);
        EXPECT_TRUE(depletion()->isVisible());
        EXPECT_FALSE(field_->updateBossBlood()) << "the third strike beats it";
        EXPECT_EQ(depletion()->getNumberOfRunningActions() > 0, blood == 300)
            << "below zero the bar does not move again";
        PlayWorld::clearStage();
        // The old scene is gone after clearStage, so the fixture's pointer has to follow the new
        // one before the next round.
        scene_ = PlayWorld::resetStage();
    }
}

TEST_F(BossTest, Strike_ChangesTheColourThroughTheHitAndColourChangeAnimations)
{
    startBoss(300);
    EXPECT_FALSE(field_->runBossHitAni(below(), 0.2f, 10.0f, 0.0f));
    EXPECT_EQ(field_->currentBossBlood, 200);
    EXPECT_FALSE(field_->bossWaitAni->getRootNode()->isVisible());
    EXPECT_TRUE(field_->bossSufferBeatingAni->getRootNode()->isVisible());
    EXPECT_NE(field_->bossSufferBeatingAni->getRootNode()->getActionByTag(kFlinchTag), nullptr);
    // Long enough for the hit and the colour change to play one after the other; the waiting
    // animation comes back only when both are over.
    PlayWorld::runSeconds(6.0f);
    EXPECT_TRUE(field_->bossWaitAni->getRootNode()->isVisible()) << "back to waiting after both animations";
    EXPECT_FALSE(field_->bossSufferBeatingAni->getRootNode()->isVisible());
    EXPECT_FALSE(field_->exchangeBallAni->getRootNode()->isVisible());
}

TEST_F(BossTest, Flinch_ASecondCutsTheFirstAndStartsFromTheRestingPlaces)
{
    // Health for two strikes with some to spare, 500 to 300, so that neither ends the level.
    startBoss(500);
    field_->runBossHitAni(below(), 0.2f, 10.0f, 0.0f);
    PlayWorld::runSeconds(0.1f);
    engine::Node* hit = field_->bossSufferBeatingAni->getRootNode();
    // Makes sure the first flinch has really moved the node; otherwise finding it at home below
    // would prove nothing.
    ASSERT_NE(hit->getPosition(), field_->bossAniHome);
    // The 0.5 s delay holds back the new flinch, yet node and bar must go home within the call, or
    // they would stand displaced until it starts.
    field_->runBossHitAni(below(), 0.2f, 10.0f, 0.5f);
    EXPECT_EQ(hit->getPosition(), field_->bossAniHome);
    EXPECT_EQ(field_->bossBloodBar->getPosition(), field_->bossBarHome);
    PlayWorld::runSeconds(1.0f);
    EXPECT_EQ(hit->getPosition(), field_->bossAniHome);

    engine::Node* wait = field_->bossWaitAni->getRootNode();
    field_->runBossShakeAni(below(), 0.2f, 10.0f, 0.0f);
    PlayWorld::runSeconds(0.1f);
    ASSERT_NE(wait->getPosition(), field_->bossAniHome);
    field_->runBossShakeAni(below(), 0.2f, 10.0f, 0.0f);
    PlayWorld::runSeconds(0.05f);
    // The bound is half of the 10-unit reach, 5 units. The new flinch is only 0.05 s old, so a
    // node farther out would have carried on from where the first one left it.
    EXPECT_LT(wait->getPosition().distance(field_->bossAniHome),
              field_->bossAniHome.distance(field_->bossAniHome + engine::Vec2(0.0f, 10.0f)) / 2.0f)
        << "the new flinch starts from home";
}

TEST_F(BossTest, Defeat_EndsPlayAndWinsTwoSecondsLater)
{
    startBoss(100);
    EXPECT_TRUE(field_->runBossHitAni(below(), 0.2f, 10.0f, 0.0f));
    EXPECT_TRUE(field_->hasLevelEnded);
    // The bar and both progress animations are null straight after the strike, so code running
    // during the two-second wait must not count on them.
    EXPECT_EQ(field_->bossBloodBar, nullptr);
    EXPECT_EQ(field_->progressBubbleAni, nullptr);
    EXPECT_EQ(field_->progressHeadAni, nullptr);
    EXPECT_TRUE(field_->bossOverAni->getRootNode()->isVisible());
    EXPECT_FALSE(field_->bossWaitAni->getRootNode()->isVisible());
    PlayWorld::runSeconds(1.9f);
    // At 1.9 s the field still has its children; at 2.1 s the win has emptied it and recorded 100
    // percent.
    EXPECT_NE(field_->getChildrenCount(), 0u);
    PlayWorld::runSeconds(0.2f);
    EXPECT_EQ(field_->getChildrenCount(), 0u);
    EXPECT_EQ(CounterUtility::getInstance()->clearPercent, 100);
}

TEST_F(BossTest, Defeat_ASecondStrikeOfTheSameShotDoesNotBeatItAgain)
{
    startBoss(100);
    ASSERT_TRUE(field_->runBossHitAni(below(), 0.2f, 10.0f, 0.0f));
    // The health is already used up, but the answer is false: true is given once per defeat, so a
    // caller cannot start the win twice.
    EXPECT_FALSE(field_->runBossHitAni(below(), 0.2f, 10.0f, 0.0f));
    EXPECT_EQ(field_->getNumberOfRunningActions(), 1u) << "one win is on its way";
}

struct ThrowCase {
    std::vector<std::string> board;
    // Lists the cells as filledCells() does, which is not the order in which they are thrown.
    const char* thrown;  // in board order
};

TEST_F(BossTest, Throw_FillsTheCellsBelowInItsOrderAndSkipsTheGridsEdgesAndTheShotsCell)
{
    // In the first case 3,5 and 4,5, directly under the anchor, stay empty while their outer
    // neighbours 2,5 and 5,5 are filled, as are four cells in the row below.
    const std::vector<ThrowCase> cases = {
        {kBossBoard, "2,4 3,4 4,4 5,4 2,5 5,5 "},
        // Anchored in column 0 of row 3: nothing to its left, the rest of row 1 by the walk.
        {{"Ai0 Ai0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0", "  Dp0 Ai0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0",
          "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0", "  Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0",
          "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0"},
         "0,1 1,1 3,1 4,1 5,1 2,2 "},
        // Anchored in row 1: only the cell to the right below it; the one to
        // the left is (0, 0), where the shot is taken to stand without a launcher.
        {{"Ai0 Ai0 Ai0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0", "  Nd0 Dp0 Ai0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0",
          "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0"},
         "3,0 "},
    };
    for (const ThrowCase& throwCase : cases) {
        SCOPED_TRACE(throwCase.thrown);
        startBoss(300, throwCase.board);
        // Called directly with the interval as its elapsed time, which spares a wait of 20 s. No
        // frame runs before the check, so the cells must be filled within the call.
        field_->updateBoss(20.0f);
        EXPECT_EQ(filledCells(*field_->logicMap), throwCase.thrown);
        PlayWorld::clearStage();
        scene_ = PlayWorld::resetStage();
    }
}

TEST_F(BossTest, Throw_BallsHoldTheBoardAtOnceAndShowEightHundredthsApart)
{
    startBoss(300);
    field_->updateBoss(20.0f);
    // The order of throwing: left of the anchor first, then three in the row below, then the right
    // side, and last 2,4.
    const std::vector<MapCoordinate> order = {{2, 5}, {3, 4}, {4, 4}, {5, 4}, {5, 5}, {2, 4}};
    std::vector<Ball*> balls;
    for (const MapCoordinate cell : order) {
        balls.push_back(dynamic_cast<Ball*>(field_->logicMap->getNodeAt(cell)->ball));
        ASSERT_NE(balls.back(), nullptr);
        EXPECT_EQ(balls.back()->getScale(), 0.0f);
    }
    // Ball number i starts to show at i * 0.08 s, that is at 0, 0.08 and 0.16 s. After 3 frames
    // only the first has begun; after 8 frames, about 0.13 s, the second has too but not the
    // third.
    PlayWorld::runFrames(3);  // 0.05 s
    EXPECT_GT(balls[0]->getScale(), 0.0f);
    EXPECT_EQ(balls[1]->getScale(), 0.0f);
    PlayWorld::runFrames(5);  // 0.13 s
    EXPECT_GT(balls[1]->getScale(), 0.0f);
    EXPECT_EQ(balls[2]->getScale(), 0.0f);
}

TEST_F(BossTest, Start_TheFirstThrowComesTwentySecondsAfterTheAnchorsRowReachesTheTop)
{
    startBoss(300);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The scheduler compares selectors of its own general type, so the member pointer is cast to
    // that type before the lookup.
    const auto updateBoss = static_cast<engine::ScheduleSelector>(&GameBallLayer::updateBoss);
    ASSERT_TRUE(scheduler->isScheduled(updateBoss, field_)) << "this board's anchor is in view from the start";
    ASSERT_NE(field_->bossThrowAni, nullptr);
    PlayWorld::runSeconds(19.9f);
    EXPECT_EQ(filledCells(*field_->logicMap), "");
    PlayWorld::runSeconds(0.2f);
    EXPECT_NE(filledCells(*field_->logicMap), "");
    EXPECT_TRUE(field_->bossThrowAni->getRootNode()->isVisible());
}

TEST_F(BossTest, Start_WaitsForTheAnchorsRowBeyondTheWindowsTop)
{
    // Forty rows put the anchor in row 39, above the window's top. With it out of view neither the
    // throw animation nor the timer may exist yet.
    std::vector<std::string> tall(40, "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0");
    tall[0] = "Nd0 Nd0 Nd0 Ai0 Dp0 Ai0 Nd0 Nd0 Nd0";
    startBoss(300, tall);
    EXPECT_EQ(field_->bossThrowAni, nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isScheduled(
        static_cast<engine::ScheduleSelector>(&GameBallLayer::updateBoss), field_));
}

using FriendTest = PlayTest;

TEST_F(FriendTest, IdleLoop_TheAnimationThenTheStillBallForSixSeconds)
{
    startField({"Nd0 Nd0 Nd0 Nd0 Ky0 Nd0 Nd0 Nd0 Nd0"});
    ASSERT_NE(field_->friendFlounceAni, nullptr);
    engine::Node* flounce = field_->friendFlounceAni->getRootNode();
    EXPECT_TRUE(flounce->isVisible()) << "its row is in view from the start";
    EXPECT_FALSE(field_->friendBall->isVisible());
    EXPECT_EQ(flounce->getPosition(), field_->friendBall->getPosition());
    EXPECT_FLOAT_EQ(flounce->getScale(), 0.83f);

    bool sawStill = false;
    // The animation's length is not fixed here: the loop steps frame by frame, for at most 20 s,
    // and stops on the first frame that shows the still ball. The six seconds are measured from
    // that frame.
    for (int frame = 0; frame < 60 * 20 && !sawStill; ++frame) {
        PlayWorld::runFrames(1);
        sawStill = field_->friendBall->isVisible();
    }
    ASSERT_TRUE(sawStill);
    EXPECT_FALSE(flounce->isVisible());
    // At 5.9 s the still ball is showing; at 6.1 s the animation has taken over again, which
    // closes the loop.
    PlayWorld::runSeconds(5.9f);
    EXPECT_TRUE(field_->friendBall->isVisible());
    PlayWorld::runSeconds(0.2f);
    EXPECT_FALSE(field_->friendBall->isVisible());
    EXPECT_TRUE(flounce->isVisible());
}

}  // namespace
