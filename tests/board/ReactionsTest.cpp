/*
 * Calls the reactions of single board cells directly (clears, drops, contacts, a timer, quakes)
 * and checks what they leave behind, without a shot running its whole course. Boards are built
 * from text rows, the last of which is y 0. Results are read from the shared CounterUtility, from
 * the map and from a log of sprite calls in the order made. Loading a board empties neither the
 * counters nor the log, so a test that loads several has to reset whatever would otherwise add up.
 */
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "ContactTestSupport.h"
#include "RecordingBall.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "foundation/CounterUtility.h"

namespace {

using boardtest::BoardTest;
using boardtest::FakeField;
using boardtest::loadBoard;
using boardtest::MapPtr;
using boardtest::NodePtr;
using boardtest::RecordingBall;

using Log = std::vector<std::string>;

// A loaded board whose every occupied cell has a recording sprite named
// after its cell ("2,0"), all writing into one log, on a recording field.
class ReactionsTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        zeroScores();
    }
    static void zeroScores()
    {
        CounterUtility& round = counters();
        round.roundScore = 0;
        round.hitInfo = 0;
        round.roundBestComboScore = 0;
        round.roundGoodBullet = 0;
        round.roundBubbleDestroy = 0;
    }

    void load(const std::vector<std::string>& rowsTopDown)
    {
        map_ = loadBoard(rowsTopDown);
        for (LogicNode* cell : map_->cells) {
            if (!map_->isEmptyCell(cell)) {
                cell->ball = &balls_.emplace_back(boardtest::cellText(cell), log_, &field_);
            }
        }
    }
    LogicNode* cell(int x, int y) const { return map_->getNodeAt(makeMapCoordinate(x, y)); }
    static CounterUtility& counters() { return *CounterUtility::getInstance(); }

    // What a plain shot placed at `shot` does when its group is given: each
    // member with index 1, then its own ball with index 0.
    void clearGroup(LogicNode* shot, const std::vector<LogicNode*>& group)
    {
        for (LogicNode* member : group) {
            member->controller->ballClearHit(member, shot, 1);
        }
        shot->controller->ballClearHit(shot, shot, 0);
    }

    MapPtr map_;
    Log log_;
    FakeField field_;
    // A deque keeps its elements in place when emplace_back adds more, so the pointers stored in
    // the cells stay good; a vector would move the balls as it grew.
    std::deque<RecordingBall> balls_;
};

// Five plain balls in a row; the shot's ball at the left end.
const std::vector<std::string> kRowOfFive{"No3 No3 No3 No3 No3"};

// Each ball pays 100 x (combo + 1) here, since no index passes 2, and the shot's ball adds 1000
// after one rebound. So 4 balls at combo 2 pay 4 x 300 = 1200, and 4 balls after a rebound pay 4 x
// 100 + 1000 = 1400.
TEST_F(ReactionsTest, Scores_AsATableOfShots)
{
    struct Case {
        const char* what;
        int comboLevel;
        int reboundCount;
        int groupSize;
        int expectedScore;
    };
    const std::vector<Case> cases{
        {"group of 4 at combo 0", 0, 0, 3, 400},
        {"group of 4 at combo 2", 2, 0, 3, 1200},
        {"group of 4 after a wall rebound", 0, 1, 3, 1400},
        {"group of 5 at combo 1", 1, 0, 4, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(kRowOfFive);
        zeroScores();
        counters().comboLevel = c.comboLevel;
        counters().reboundCount = c.reboundCount;
        std::vector<LogicNode*> group;
        for (int x = 1; x <= c.groupSize; ++x) {
            group.push_back(cell(x, 0));
        }

        clearGroup(cell(0, 0), group);

        EXPECT_EQ(counters().roundScore, c.expectedScore);
        EXPECT_EQ(counters().hitInfo, c.expectedScore);
        EXPECT_EQ(counters().roundBestComboScore, c.expectedScore);
        EXPECT_EQ(map_->getCurrentBallNum(), 4 - c.groupSize);
    }
}

TEST_F(ReactionsTest, Scores_ByIndexOfTheBallInItsClear)
{
    // (c + 1) x 100 for indices 1 and 2, (c + 1) x 100 x (i - 1) from 3 on.
    const std::vector<std::pair<int, int>> indexAndScoreAtCombo1{{1, 200}, {2, 200}, {3, 400}, {4, 600}, {7, 1200}};
    for (const auto& [index, score] : indexAndScoreAtCombo1) {
        SCOPED_TRACE(index);
        load({"No3 No3"});
        counters().roundScore = 0;
        counters().comboLevel = 1;

        cell(1, 0)->controller->ballClearHit(cell(1, 0), cell(0, 0), index);

        EXPECT_EQ(counters().roundScore, score);
    }
}

// Members numbered 1, 2 and 3 pay 100, 100 and 200, and the wild ball with index 0 adds the last
// 100.
TEST_F(ReactionsTest, WildBallClearingThreeOfOneColour_Pays500)
{
    load({"No7 No2 No2 No2"});
    counters().roundScore = 0;
    LogicNode* wild = cell(0, 0);
    for (int index = 1; index <= 3; ++index) {
        cell(index, 0)->controller->ballClearHit(cell(index, 0), wild, index);
    }
    wild->controller->ballClearHit(wild, wild, 0);

    EXPECT_EQ(counters().roundScore, 500);
}

// The shot's ball reports 1400, not its own 100: by the time the praise is made, hitInfo has
// gathered 4 x 100 from the group and 1000 for the rebound.
TEST_F(ReactionsTest, ShotAfterRebound_ShowsTheBonusAndPraisesTheWholeShot)
{
    load({"No3 No3 No3 No3"});
    counters().reboundCount = 1;
    counters().hitInfo = 0;
    counters().roundScore = 0;

    clearGroup(cell(0, 0), {cell(1, 0), cell(2, 0), cell(3, 0)});

    const Log shotBall{"0,0: updateScore",  "0,0: score 100 0.4", "0,0: burst 0 3",   "0,0: score 1000 0",
                       "0,0: praise 1400 0.8", "0,0: destroy 0"};
    const Log tail(log_.end() - static_cast<std::ptrdiff_t>(shotBall.size()), log_.end());
    EXPECT_EQ(tail, shotBall);
    EXPECT_EQ(field_.calls, Log{"mapUp"});
    EXPECT_EQ(counters().roundGoodBullet, 1);
}

// The delay is 0.1 on the first ring and 0.15 more on each further one, giving 0.25 and 0.4. The
// shot's ball bursts at 0, but its score text waits until 0.4 and the praise until 0.8.
TEST_F(ReactionsTest, ClearDelays_GrowByRingAndTheShotGoesAtOnce)
{
    load(kRowOfFive);
    LogicNode* shot = cell(0, 0);
    clearGroup(shot, {cell(1, 0), cell(2, 0), cell(3, 0)});

    const Log expected{
        "1,0: updateScore", "1,0: score 100 0.1",  "1,0: burst 0.1 3",  "1,0: destroy 0.1",
        "2,0: updateScore", "2,0: score 100 0.25", "2,0: burst 0.25 3", "2,0: destroy 0.25",
        "3,0: updateScore", "3,0: score 100 0.4",  "3,0: burst 0.4 3",  "3,0: destroy 0.4",
        "0,0: updateScore", "0,0: score 100 0.4",  "0,0: burst 0 3",    "0,0: praise 400 0.8",
        "0,0: destroy 0",
    };
    EXPECT_EQ(log_, expected);
}

// The log holds calls in the order made, not in the order seen: the praise is asked for first but
// with delay 1.2, after the combo picture's 0.4. At combo 0 the praise comes at 0.8.
TEST_F(ReactionsTest, ComboPictureComesBeforeALaterPraise)
{
    load({"No3"});
    counters().comboLevel = 2;
    counters().hitInfo = 0;
    cell(0, 0)->controller->ballClearHit(cell(0, 0), cell(0, 0), 0);

    EXPECT_EQ(log_, (Log{"0,0: updateScore", "0,0: score 300 0.4", "0,0: burst 0 3", "0,0: praise 300 1.2",
                         "0,0: combo 0.4", "0,0: destroy 0"}));
}

// The cleared ball is three rings from the source and would wait 0.4 after a plain shot; with No7
// as the source its score, burst and destroy are all at 0.
TEST_F(ReactionsTest, ColourfulSource_ClearsEveryCellAtOnce)
{
    load({"No7 No2 No2 No2"});
    cell(3, 0)->controller->ballClearHit(cell(3, 0), cell(0, 0), 1);

    EXPECT_EQ(log_, (Log{"3,0: updateScore", "3,0: score 100 0", "3,0: burst 0 2", "3,0: destroy 0"}));
}

TEST_F(ReactionsTest, Drops_AfterAPlainClearPay100EachToTheLevelOnly)
{
    load(kRowOfFive);
    counters().roundScore = 0;
    counters().hitInfo = 0;
    for (int x = 0; x < 5; ++x) {
        cell(x, 0)->controller->ballHang(cell(x, 0), cell(0, 0), 0, 0);
    }
    EXPECT_EQ(counters().roundScore, 500);
    EXPECT_EQ(counters().hitInfo, 0);
    EXPECT_EQ(map_->getCurrentBallNum(), 0);
}

// The third argument, 7, is the top row here; the ball in row 2 lies five rows under it and waits
// 0.1.
TEST_F(ReactionsTest, Drops_FallFromTheTopRowDown)
{
    load({"No1", "No1", "No1", "No1", "No1", "No1", "No1", "No1"});
    cell(0, 2)->controller->ballHang(cell(0, 2), cell(0, 7), 7, -1);

    EXPECT_EQ(log_, Log{"0,2: drop 0.1"});
}

// A gold ball at (1, 1) holds nothing up; the five balls of row 0 lie below
// the safe row (the gold's row + 2), which only its own row anchors.
const std::vector<std::string> kGoldOverFive{
    "  No0 No0 No0 No0 No0",
    "Nd0 Nd0 Nd0 Nd0 Nd0",
    "  Nd0 Mo0 Nd0 Nd0 Nd0",
    "No1 No1 No1 No1 No1",
};

// Both ways of touching the gold must give the same result. The five balls of row 0 pay 100, 200,
// 300, 400 and 500 as they drop, 1500 in all, and the five of the top row remain.
TEST_F(ReactionsTest, GoldCollected_ByAShotOrAPlacedBallPaysNothingAndItsDrop100To500)
{
    for (const bool byFlyingShot : {true, false}) {
        SCOPED_TRACE(byFlyingShot ? "touched by a flying shot" : "beside a placed ball");
        load(kGoldOverFive);
        log_.clear();
        zeroScores();
        const NodePtr shot(LogicNode::nodeWithTexture("No", 2, map_.get()));
        shot->coordinate = makeMapCoordinate(0, 1);
        LogicNode* gold = cell(1, 1);

        if (byFlyingShot) {
            gold->controller->ballWillHit(gold, NeighborRight, shot.get());
        } else {
            gold->controller->ballDirectHit(gold, NeighborLeft, shot.get());
        }

        EXPECT_EQ(counters().roundScore, 1500);
        EXPECT_EQ(counters().hitInfo, 0);
        EXPECT_EQ(log_.at(0), "1,1: burst 0.1 -1");
        EXPECT_EQ(log_.at(1), "1,1: gold 0.1");
        EXPECT_EQ(map_->getCurrentBallNum(), 5);
    }
}

// Unlike a touched gold ball, whose drop pays 1500, one that times out pays nothing at all. Its
// burst and destroy make two lines and the five drops one each, hence the 7.
TEST_F(ReactionsTest, GoldTimer_ClearsItWithItsDropForNothingAndRefreshesTheField)
{
    load(kGoldOverFive);
    counters().roundScore = 0;
    LogicNode* gold = cell(1, 1);

    gold->controller->ballAutoClear(gold);

    EXPECT_EQ(counters().roundScore, 0);
    EXPECT_EQ(log_.at(0), "1,1: burst 0 -1");
    EXPECT_EQ(log_.at(1), "1,1: destroy 0");
    EXPECT_EQ(log_.size(), 7u) << "the gold and five drops, no score, no gold effect";
    EXPECT_EQ(field_.calls, Log{"updateDeadNode"});
}

TEST_F(ReactionsTest, GoldEnterScreen_TimerValueIs20PlusRowsUpTo25)
{
    const std::vector<std::pair<int, float>> rowsAndValue{{0, 20.0f}, {3, 23.0f}, {5, 25.0f}, {7, 25.0f}};
    for (const auto& [rows, value] : rowsAndValue) {
        load({"Mo0"});
        log_.clear();
        cell(0, 0)->controller->ballEnterScreen(cell(0, 0), rows);
        // The recording ball writes 23.0f as 23, whereas std::to_string of a float would give
        // 23.000000, hence the cast to int.
        EXPECT_EQ(log_, Log{"0,0: goldEnterScreen " + std::to_string(static_cast<int>(value))});
    }
}

TEST_F(ReactionsTest, TwoHitBall_FirstClearMarksItSecondTakesItForNothing)
{
    load({"St2 No2"});
    counters().roundScore = 0;
    LogicNode* twoHit = cell(0, 0);
    twoHit->controller->ballClearHit(twoHit, cell(1, 0), 1);
    EXPECT_EQ(twoHit->mark, 1);
    EXPECT_TRUE(log_.empty());

    twoHit->controller->ballClearHit(twoHit, cell(1, 0), 1);
    EXPECT_EQ(twoHit->name, "Nd0");
    EXPECT_EQ(log_, Log{"0,0: destroy 0.1"});
    EXPECT_EQ(counters().roundScore, 0);
}

// A steel shot clears with index -1. Over an empty cell even the destroyed-ball count must stay as
// it was; a plain ball one ring away pays 100 and bursts at 0.1.
TEST_F(ReactionsTest, SteelShotOverAnEmptyCell_ChangesNothing)
{
    load({"Nd0 No1"});
    const int destroyedBefore = counters().roundBubbleDestroy;
    const NodePtr steel(LogicNode::nodeWithTexture("Mt", 0, map_.get()));
    steel->coordinate = makeMapCoordinate(0, 0);
    cell(0, 0)->controller->ballClearHit(cell(0, 0), steel.get(), -1);
    EXPECT_EQ(counters().roundBubbleDestroy, destroyedBefore);

    counters().roundScore = 0;
    cell(1, 0)->controller->ballClearHit(cell(1, 0), steel.get(), -1);
    EXPECT_EQ(counters().roundScore, 100);
    EXPECT_EQ(log_, (Log{"1,0: updateScore", "1,0: score 100 0.5", "1,0: burst 0.1 1", "1,0: destroy 0.1"}));
}

// The old pointer is put back on purpose, so the test shows that the reactions go by the cell
// being empty and not by its ball being null.
TEST_F(ReactionsTest, EmptiedCell_IsNeverReachedThroughItsOldSprite)
{
    load({"No1 No1"});
    RecordingBall& stale = balls_.front();
    map_->removeNodeAt(makeMapCoordinate(0, 0));
    // Whatever the pointer holds, an empty cell has no ball.
    cell(0, 0)->ball = &stale;

    cell(0, 0)->controller->ballQuakeHit(cell(0, 0), cell(1, 0));
    cell(0, 0)->controller->ballClearHit(cell(0, 0), cell(1, 0), 1);
    cell(0, 0)->controller->ballHang(cell(0, 0), cell(1, 0), 0, 0);

    // log_.front() is evaluated only when the check fails, so it is not read from an empty log.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

// 800 is what indices 0 to 4 pay at combo 0: 100 + 100 + 100 + 200 + 300. The friend keeps its
// cell, so one ball is left.
TEST_F(ReactionsTest, FriendFreed_SweepsTheBoardWith800ForFiveBalls)
{
    for (const bool byNeighbour : {false, true}) {
        SCOPED_TRACE(byNeighbour ? "a placed neighbour" : "its own clear");
        load({"No1 No2 Ky0 No3 No4 No5"});
        counters().roundScore = 0;
        counters().clearPercent = 0;
        LogicNode* friendCell = cell(2, 0);
        if (byNeighbour) {
            friendCell->controller->ballDirectHit(friendCell, NeighborLeft, cell(1, 0));
        } else {
            friendCell->controller->ballClearHit(friendCell, cell(1, 0), 1);
        }

        EXPECT_EQ(counters().clearPercent, 100);
        EXPECT_EQ(counters().roundScore, 800);
        EXPECT_EQ(friendCell->name, "Ky0");
        EXPECT_EQ(map_->getCurrentBallNum(), 1);
        EXPECT_EQ(log_.back(), "2,0: gameWin");
    }
}

// The gold ball's drop reaches the friend in row 0. Instead of falling, the friend stays in its
// cell and wins, and the win sweeps even the anchored top row.
TEST_F(ReactionsTest, FriendInADrop_IsFreedInsteadOfLost)
{
    load({
        "  No0 No0 No0",
        "Nd0 Nd0 Nd0",
        "  Nd0 Mo0 Nd0",
        "No1 Ky1 No1",
    });
    const NodePtr shot(LogicNode::nodeWithTexture("No", 2, map_.get()));
    LogicNode* gold = cell(1, 1);

    gold->controller->ballDirectHit(gold, NeighborLowerLeft, shot.get());

    EXPECT_EQ(cell(1, 0)->name, "Ky1");
    EXPECT_EQ(counters().clearPercent, 100);
    EXPECT_EQ(log_.back(), "1,0: gameWin");
    EXPECT_EQ(map_->getCurrentBallNum(), 1) << "the friend alone stays";
}

// The paint ball first becomes a plain ball of its own colour 4, then its plain neighbours follow;
// Sp2 and St3 touch it as well but keep their kind and colour.
TEST_F(ReactionsTest, PaintBall_TurnsPlainAndRepaintsPlainNeighboursOnly)
{
    load({
        "  No1 Sp2 Nd0",
        "No1 Pr4 St3",
    });
    LogicNode* paint = cell(1, 0);
    paint->controller->ballDirectHit(paint, NeighborLeft, cell(0, 0));

    EXPECT_EQ(boardtest::pictureOf(*map_), "  No4 Sp2 Nd0 \nNo4 No4 St3 \n");
    const Log changes{"1,0: change to No4", "0,1: change to No4", "0,0: change to No4"};
    EXPECT_EQ(Log(log_.begin(), log_.begin() + 3), changes);
    EXPECT_EQ(log_.back(), "1,0: dye");
}

// Only (0, 0) and (0, 1) are both empty and adjacent; (2, 1) is empty too but does not touch (1,
// 0), so it stays empty. The ball itself turns into No1 before it bounces.
TEST_F(ReactionsTest, SpreadingBall_FillsItsEmptyNeighboursInTheGrid)
{
    load({
        "  Nd0 No2 Nd0",
        "Nd0 Sp1 No3",
    });
    LogicNode* spreading = cell(1, 0);
    spreading->controller->ballDirectHit(spreading, NeighborRight, cell(2, 0));

    EXPECT_EQ(boardtest::pictureOf(*map_), "  No1 No2 Nd0 \nNo1 No1 No3 \n");
    EXPECT_EQ(field_.calls, (Log{"addNewBall 0,1 No1", "addNewBall 0,0 No1"}));
    EXPECT_EQ(log_.at(0), "1,0: change to No1");
    EXPECT_EQ(log_.at(1), "1,0: bounce");
}

// One ring away gives distance 6 and delay 0; two rings away gives 6 / 2 = 3 and delay 0.1.
TEST_F(ReactionsTest, Quake_NearerCellsShakeFartherAndSooner)
{
    load({"No1 No1 No1"});
    cell(1, 0)->controller->ballQuakeHit(cell(1, 0), cell(0, 0));
    cell(2, 0)->controller->ballUnQuakeHit(cell(2, 0), cell(0, 0));

    // The board tests' tuning: range 6, delay 1.
    EXPECT_EQ(log_, (Log{"1,0: shake from 0,0 0.2 6 0", "2,0: unshake toward 0,0 0.2 3 0.1"}));
}

}  // namespace
