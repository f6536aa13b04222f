/*
 * Runs a shot through bulletStopBy, from the contact that stops it to the call that primes the
 * next one. A test builds the board with load, makes a shot outside the board's cells with shoot,
 * and hands it over with the cell it hit. The order of steps then shows in sprite_.calls, what the
 * balls were asked to do in views_, and the outcome in the map and the counters. A win cuts the
 * sequence short, so the tests that end the level expect no "prime".
 */
#include <algorithm>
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
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"

namespace {

using boardtest::BoardTest;
using boardtest::FakeBullet;
using boardtest::FakeField;
using boardtest::loadBoard;
using boardtest::MapPtr;
using boardtest::NodePtr;
using boardtest::RecordingBall;

using Log = std::vector<std::string>;

// A board with a recording sprite on every occupied cell, and a shot of the
// board's own making whose sprite and launcher write down their calls. The
// cell a shot becomes gets a recording sprite named "placed".
class ShotResolutionTest : public BoardTest {
protected:
    void load(const std::vector<std::string>& rowsTopDown)
    {
        map_ = loadBoard(rowsTopDown);
        for (LogicNode* cell : map_->cells) {
            if (!map_->isEmptyCell(cell)) {
                cell->ball = &balls_.emplace_back(boardtest::cellText(cell), views_, &field_);
            }
        }
        CounterUtility& counters = *CounterUtility::getInstance();
        counters.roundScore = 0;
        counters.hitInfo = 0;
        sprite_.field = &field_;
        sprite_.velocity = engine::Vec2(0.0f, 1.0f);
        // Gives the cell that the shot turns into its sprite in time for the reactions that
        // follow, which then appear as "placed: ...". The cell is null when the shot leaves no
        // ball, as with a bomb or a steel shot.
        sprite_.onReborn = [this](LogicNode* cell) {
            if (cell) {
                cell->ball = &balls_.emplace_back("placed", views_, &field_);
            }
        };
    }
    // The fixture owns the shot and lends out a bare pointer, which is good only until the next
    // call.
    LogicNode* shoot(const char* token, int colour, MapCoordinate cell)
    {
        shot_.reset(LogicNode::nodeWithTexture(token, colour, map_.get()));
        shot_->coordinate = cell;
        shot_->bullet = &sprite_;
        return shot_.get();
    }
    LogicNode* cell(int x, int y) const { return map_->getNodeAt(makeMapCoordinate(x, y)); }
    bool viewed(const std::string& line) const { return std::find(views_.begin(), views_.end(), line) != views_.end(); }
    static CounterUtility& counters() { return *CounterUtility::getInstance(); }

    MapPtr map_;
    NodePtr shot_;
    FakeField field_;
    FakeBullet sprite_;
    Log views_;
    std::deque<RecordingBall> balls_;
};

TEST_F(ShotResolutionTest, GroupOfThree_ClearsTheTwoWithIndexOneAndItself)
{
    load({
        "  No1 No3 No3",
        "No2 No2 Nd0",
    });
    LogicNode* shot = shoot("No", 2, makeMapCoordinate(2, 0));
    shot->controller->bulletStopBy(shot, cell(1, 0));

    EXPECT_EQ(boardtest::pictureOf(*map_), "  No1 No3 No3 \nNd0 Nd0 Nd0 \n");
    EXPECT_EQ(counters().roundScore, 300);
    EXPECT_EQ(counters().comboLevel, 1);
    EXPECT_EQ(sprite_.calls, (Log{"bulletStop", "rebornTo 2,0", "prime"}));
    EXPECT_EQ(field_.calls.back(), "updateDeadNode");
    EXPECT_TRUE(viewed("placed: score 100 0.4"));
}

// Two balls are too few to clear: the shot stays and the combo remains 0, yet the next shot is
// primed all the same.
TEST_F(ShotResolutionTest, GroupOfTwo_StaysBouncesAndShakesItsSurroundings)
{
    load({
        "  No1 No3 No3",
        "No2 Nd0 Nd0",
    });
    LogicNode* shot = shoot("No", 2, makeMapCoordinate(1, 0));
    shot->controller->bulletStopBy(shot, cell(0, 0));

    EXPECT_EQ(cell(1, 0)->name, "No2");
    EXPECT_EQ(counters().comboLevel, 0);
    EXPECT_EQ(views_.front(), "placed: bounce");
    EXPECT_TRUE(viewed("0,0: shake from 1,0 0.2 6 0"));
    EXPECT_EQ(sprite_.calls.back(), "prime");
}

TEST_F(ShotResolutionTest, WildBallBetweenTwoPairs_ClearsBothThenItselfAndCountsItsDrops)
{
    load({
        "No2 No5 Nd0 Nd0",
        "  No2 Nd0 No5 Nd0",
        "Nd0 No3 No6 Nd0",
    });
    // The wild ball at (1, 1) joins the pair of 5 above it and to its right
    // and the pair of 2 to its left; the single 3 and 6 below then hang loose.
    LogicNode* shot = shoot("No", 7, makeMapCoordinate(1, 1));
    // The pairs pay 400 together only while no member reaches index 3; one count running from 1 to
    // 4 over both would pay 100, 100, 200 and 300.
    shot->controller->bulletStopBy(shot, cell(0, 1));

    EXPECT_EQ(cell(1, 1)->name, "Nd0");
    EXPECT_EQ(cell(1, 1)->color, 0);
    EXPECT_EQ(map_->getCurrentBallNum(), 0);
    // Two pairs of 100 + 100, its own 100, then drops of 100 and 200.
    EXPECT_EQ(counters().roundScore, 800);
}

// One neighbour of colour 3 makes only a group of two, so the ball keeps colour 7 instead of
// taking on the 3.
TEST_F(ShotResolutionTest, WildBallBesideASingleBall_StaysWild)
{
    load({
        "  Nd0 Nd0 Nd0",
        "No3 Nd0 Nd0",
    });
    LogicNode* shot = shoot("No", 7, makeMapCoordinate(1, 0));
    shot->controller->bulletStopBy(shot, cell(0, 0));
    EXPECT_EQ(cell(1, 0)->name, "No7");
    EXPECT_EQ(cell(1, 0)->color, 7);
    EXPECT_EQ(views_.front(), "placed: bounce");
}

// The blast reaches past the direct neighbours: No3 at (2, 1) does not touch (1, 0) but goes too.
// The bomb itself becomes no cell, hence "rebornTo none", and the combo still rises.
TEST_F(ShotResolutionTest, Bomb_BlastsItsSetWithCountingIndicesAndLeavesNoCell)
{
    load({
        "  No1 No2 No3",
        "No5 Nd0 No6",
    });
    counters().comboLevel = 0;
    LogicNode* bomb = shoot("Bm", 0, makeMapCoordinate(1, 0));
    bomb->controller->bulletStopBy(bomb, cell(0, 0));

    EXPECT_EQ(map_->getCurrentBallNum(), 0);
    EXPECT_TRUE(std::none_of(map_->cells.begin(), map_->cells.end(), [](const LogicNode* c) { return c->name == "Bm0"; }));
    // Five blasted: 100 each for the indices 0, 1, 2, then 200 and 300.
    EXPECT_EQ(counters().roundScore, 800);
    EXPECT_EQ(sprite_.calls, (Log{"bulletStop", "boom", "rebornTo none", "updateBallLayerDeadNode", "prime"}));
    EXPECT_EQ(counters().comboLevel, 1);
}

// The friend's clear ends the level inside the blast, so the steps that otherwise follow "boom"
// must not run.
TEST_F(ShotResolutionTest, BombReachingTheFriend_EndsRightAfterItsClear)
{
    load({
        "  No1 Ky2 No3",
        "No5 Nd0 No6",
    });
    LogicNode* bomb = shoot("Bm", 0, makeMapCoordinate(1, 0));
    bomb->controller->bulletStopBy(bomb, cell(0, 0));

    EXPECT_EQ(counters().clearPercent, 100);
    EXPECT_TRUE(viewed("1,1: gameWin"));
    EXPECT_EQ(sprite_.calls, (Log{"bulletStop", "boom"})) << "no drop, no combo, no next shot";
    EXPECT_EQ(counters().comboLevel, 0);
}

TEST_F(ShotResolutionTest, PlacedBallBesideTheFriend_FreesItAndLoadsNoShot)
{
    load({
        "  Ky2 No3 Nd0",
        "Nd0 Nd0 Nd0",
    });
    LogicNode* shot = shoot("No", 1, makeMapCoordinate(0, 0));
    shot->controller->bulletStopBy(shot, cell(0, 1));
    EXPECT_TRUE(viewed("0,1: gameWin"));
    EXPECT_EQ(sprite_.calls, (Log{"bulletStop", "rebornTo 0,0"}));
}

// A friend below the top row, held by two balls of the shot's colour and
// beside the cell the shot takes: the clear drops it, which frees it, and it
// is the placed ball's neighbour, whose reaction would free it again.
TEST_F(ShotResolutionTest, FriendFreedByTheDropAndBesideThePlacedBall_WinsOnce)
{
    load({
        "  No3 No3 Nd0",
        "Ky2 Nd0 Nd0",
    });
    LogicNode* shot = shoot("No", 3, makeMapCoordinate(1, 0));
    shot->controller->bulletStopBy(shot, cell(0, 1));

    // Counts the lines, because viewed would be content with a second win as well.
    EXPECT_EQ(std::count(views_.begin(), views_.end(), "0,0: gameWin"), 1);
    EXPECT_TRUE(map_->hasLevelEnded);
    EXPECT_EQ(sprite_.calls, (Log{"bulletStop", "rebornTo 1,0"})) << "no next shot after the win";
}

// The shot collects a gold ball whose drop frees the friend, and touches the
// friend in the same sub-step.
TEST_F(ShotResolutionTest, GoldDropFreesTheFriendThenTheShotTouchesIt_WinsOnce)
{
    load({
        "  No0 No0 No0",
        "Nd0 Nd0 Nd0",
        "  Nd0 Mo0 Nd0",
        "No1 Ky1 No1",
    });
    LogicNode* shot = shoot("No", 2, makeMapCoordinate(1, 2));
    LogicNode* gold = cell(1, 1);
    LogicNode* friendCell = cell(1, 0);
    gold->controller->ballWillHit(gold, NeighborUpperLeft, shot);
    // The drop must have won already; otherwise the touch below would be the first win and the
    // count of 1 would prove nothing.
    ASSERT_TRUE(map_->hasLevelEnded);
    friendCell->controller->ballWillHit(friendCell, NeighborUpperRight, shot);

    EXPECT_EQ(std::count(views_.begin(), views_.end(), "1,0: gameWin"), 1);
}

// bulletCoordinateChange puts the starting row 4 into mark. Contacts from rows 4 to 10 leave the
// shot flying, the last of them clearing row 11; at row 11, seven rows above the mark, the contact
// clears nothing and ends the shot. So row 12 stays.
TEST_F(ShotResolutionTest, SteelShot_ClearsUpwardWithinItsRangeAndEndsBeyondIt)
{
    std::vector<std::string> board(14, "No1 No1 No1");
    load(board);
    LogicNode* steel = shoot("Mt", 0, makeMapCoordinate(1, 4));
    steel->controller->bulletCoordinateChange(steel);
    ASSERT_EQ(steel->mark, 4);

    for (int row = 4; row <= 10; ++row) {
        steel->coordinate = makeMapCoordinate(1, row);
        steel->controller->bulletStopBy(steel, cell(1, row + 1));
    }
    EXPECT_TRUE(sprite_.calls.empty()) << "still flying";
    EXPECT_EQ(cell(1, 11)->name, "Nd0");
    EXPECT_EQ(cell(1, 12)->name, "No1");

    steel->coordinate = makeMapCoordinate(1, 11);
    steel->controller->bulletStopBy(steel, cell(1, 12));
    EXPECT_EQ(sprite_.calls, (Log{"bulletStop", "updateBallLayerDeadNode", "rebornTo none", "prime"}));
    EXPECT_EQ(cell(1, 12)->name, "No1");
    EXPECT_FALSE(steel->visited);
}

// Row 1 is shifted half a cell to the right, so from (0, 0) the upper right is (0, 1) and there is
// no cell to the upper left. That missing side must not stop the clear; (1, 1) is out of touch and
// stays.
TEST_F(ShotResolutionTest, SteelShotInColumnZeroOfAnEvenRow_StillClearsUpperRight)
{
    load({
        "  No1 No2",
        "Nd0 Nd0",
    });
    LogicNode* steel = shoot("Mt", 0, makeMapCoordinate(0, 0));
    steel->controller->bulletCoordinateChange(steel);
    counters().roundScore = 0;
    steel->controller->bulletStopBy(steel, cell(0, 1));
    EXPECT_EQ(cell(0, 1)->name, "Nd0");
    EXPECT_EQ(cell(1, 1)->name, "No2");
    EXPECT_EQ(counters().roundScore, 100);
}

// Colour decides here, not connection: No4 at (2, 2) has no chain of plain 4s to the touched ball
// yet goes too, while Ky4 of the same colour stays.
TEST_F(ShotResolutionTest, ColourBomb_ClearsEveryBallOfTheTouchedColourOnScreen)
{
    ConfigUtility* config = ConfigUtility::getInstence();
    // The setting lives in a shared object, so the former value is kept and put back right after
    // the shot, before the expectation.
    const int wild = config->colorfulBallColorInfo;
    config->colorfulBallColorInfo = 3;
    load({
        "No4 No1 No4",
        "  No4 No2 Ky4",
        "Nd0 No4 Nd0",
    });
    field_.lowestNode = cell(1, 0);
    // The window's top centre maps to the top row.
    field_.cellAhead = makeMapCoordinate(1, 2);
    LogicNode* shot = shoot("No", 7, makeMapCoordinate(0, 0));
    shot->controller->bulletStopBy(shot, cell(1, 0));
    config->colorfulBallColorInfo = wild;

    EXPECT_EQ(boardtest::pictureOf(*map_), "Nd0 No1 Nd0 \n  Nd0 No2 Ky4 \nNd0 Nd0 Nd0 \n")
        << "every 4 but the friend, and the shot itself";
}

}  // namespace
