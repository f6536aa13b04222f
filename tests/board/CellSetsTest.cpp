#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"

namespace {

using boardtest::BoardTest;
using boardtest::coordinatesOf;
using boardtest::loadBoard;
using boardtest::MapPtr;
using boardtest::pictureOf;

class CellSetsTest : public BoardTest {
protected:
    static void expectNoMarks(const LogicMap& map)
    {
        for (const LogicNode* cell : map.cells) {
            EXPECT_FALSE(cell->visited) << cell->coordinate;
        }
    }
};

// Pictures list the top row first; odd rows sit half a cell to the right:
//   row 2:  a  b  c
//   row 1:    d  e  f
//   row 0:  g  h  i
// so (1, 1) touches (1, 2), (2, 2), (0, 1), (2, 1), (1, 0) and (2, 0).

TEST_F(CellSetsTest, AllNeighborFrom_StartLooksOnlyWhereFlagSays)
{
    const MapPtr map = loadBoard({
        "Nd0 Nd0 No1",
        "  No1 No1 Nd0",
        "No1 Nd0 Nd0",
    });

    // (2, 2) touches (1, 1) alone. From (0, 1) with flag 1 the start looks
    // sideways and down; (1, 1) then looks everywhere and finds (2, 2).
    EXPECT_EQ(coordinatesOf(map->getAllNeighborFrom(makeMapCoordinate(0, 1), 1)), "0,1 1,1 0,0 2,2");
    // From (1, 1) itself, flag 1 never looks up; flag 0 does first.
    EXPECT_EQ(coordinatesOf(map->getAllNeighborFrom(makeMapCoordinate(1, 1), 1)), "1,1 0,1 0,0");
    EXPECT_EQ(coordinatesOf(map->getAllNeighborFrom(makeMapCoordinate(1, 1), 0)), "1,1 2,2 0,1 0,0");
    expectNoMarks(*map);
}

TEST_F(CellSetsTest, ClearSet_SpreadingJoinsPlainGroupButPaintDoesNot)
{
    const MapPtr map = loadBoard({
        "  Nd0 Nd0 Nd0 Nd0",
        "Nd0 Sp2 Pr2 Nd0",
        "  Nd0 No2 No2 Nd0",
        "Nd0 No2 No5 Nd0",
    });

    EXPECT_EQ(coordinatesOf(map->getClearSetOf(makeMapCoordinate(1, 0))), "1,1 1,2 2,1");
    expectNoMarks(*map);
}

TEST_F(CellSetsTest, ClearSet_OtherKindsOfSameColourStayOut)
{
    const MapPtr map = loadBoard({
        "  St3 Mo3 Ky3",
        "No3 Wd3 Ga3",
    });

    EXPECT_EQ(coordinatesOf(map->getClearSetOf(makeMapCoordinate(0, 0))), "");
}

TEST_F(CellSetsTest, ClearSet_WildBallJoinsGroupAndKeepsItsColour)
{
    const MapPtr map = loadBoard({
        "  Nd0 Nd0 Nd0 Nd0 Nd0",
        "No4 No7 No4 Nd0 Nd0",
    });

    EXPECT_EQ(coordinatesOf(map->getClearSetOf(makeMapCoordinate(0, 0))), "1,0 2,0");
    EXPECT_EQ(map->getNodeAt(makeMapCoordinate(1, 0))->color, 7);
    expectNoMarks(*map);
}

TEST_F(CellSetsTest, ClearSet_StartBetweenTwoWildBallsTakesBoth)
{
    const MapPtr map = loadBoard({
        "  Nd0 Nd0 Nd0 Nd0",
        "No7 No4 No7 Nd0",
    });

    EXPECT_EQ(coordinatesOf(map->getClearSetOf(makeMapCoordinate(1, 0))), "0,0 2,0");
}

TEST_F(CellSetsTest, ClearSet_WildBallsChainToFarBallOfTheGroup)
{
    const MapPtr map = loadBoard({
        "No4 No7 No7 No4 No1",
    });

    EXPECT_EQ(coordinatesOf(map->getClearSetOf(makeMapCoordinate(0, 0))), "1,0 2,0 3,0");
}

TEST_F(CellSetsTest, ClearSet_LeavesEveryColourAsItWas)
{
    // Wild balls next to the start and next to each other, with and without
    // a group to join: afterwards every ball has its own colour again.
    const std::vector<std::string> picture{
        "No7 No7 No3 No7 No1",
        "  No2 No7 No7 No5 No7",
        "No3 No7 No6 No7 No7",
    };
    const MapPtr map = loadBoard(picture);
    const std::string before = pictureOf(*map);
    std::vector<int> colours;
    for (const LogicNode* cell : map->cells) {
        colours.push_back(cell->color);
    }

    for (const LogicNode* cell : map->cells) {
        map->getClearSetOf(cell->coordinate);
    }

    for (std::size_t index = 0; index < map->cells.size(); ++index) {
        EXPECT_EQ(map->cells.at(index)->color, colours[index]) << map->cells.at(index)->coordinate;
    }
    EXPECT_EQ(pictureOf(*map), before);
    expectNoMarks(*map);
}

TEST_F(CellSetsTest, QuakeSet_RangeCountsLogicDistanceFromStart)
{
    const MapPtr map = loadBoard({
        "No1 No2 No3 No4 No5",
        "  No1 No2 Nd0 No4 No5",
        "No1 No2 No3 No4 No5",
    });
    const MapCoordinate start = makeMapCoordinate(2, 1);

    EXPECT_EQ(coordinatesOf(map->getQuakeSetOf(start, 1)), "");
    EXPECT_EQ(coordinatesOf(map->getQuakeSetOf(start, 2)), "2,2 3,2 1,1 3,1 2,0 3,0");
    const std::vector<LogicNode*> wide = map->getQuakeSetOf(start, 3);
    for (const LogicNode* cell : wide) {
        EXPECT_LT(LogicMap::NodeLogicDistance(start, cell->coordinate), 3) << cell->coordinate;
    }
    EXPECT_EQ(wide.size(), 12u);
    expectNoMarks(*map);
}

TEST_F(CellSetsTest, QuakeSet_FromEmptyCellTakesOccupiedNeighbours)
{
    const MapPtr map = loadBoard({
        "  No1 No2 No3",
        "No1 Nd0 No4",
    });

    // The shot's own cell is empty in a blast; the start is never in the set.
    EXPECT_EQ(coordinatesOf(map->getBoomSetOf(makeMapCoordinate(1, 0), 2)), "0,1 1,1 0,0 2,0");
}

TEST_F(CellSetsTest, BoomSet_StopsAtGapsWithinRange)
{
    // (2, 0) lies at distance 2 like (0, 2), but only (0, 2) connects to the
    // start through a ball.
    const MapPtr map = loadBoard({
        "No1 Nd0 Nd0 Nd0",
        "  No1 Nd0 Nd0 Nd0",
        "Nd0 Nd0 No1 Nd0",
    });

    EXPECT_EQ(coordinatesOf(map->getBoomSetOf(makeMapCoordinate(0, 0), 3)), "0,1 0,2");
    EXPECT_EQ(LogicMap::NodeLogicDistance(makeMapCoordinate(0, 0), makeMapCoordinate(2, 0)), 2);
    EXPECT_EQ(LogicMap::NodeLogicDistance(makeMapCoordinate(0, 0), makeMapCoordinate(0, 2)), 2);
}

TEST_F(CellSetsTest, DropSet_CellsHeldByAnchorRowStay)
{
    const MapPtr map = loadBoard({
        "  No1 No1 No1 No1",
        "No2 Nd0 Nd0 Nd0",
        "  Nd0 Nd0 No4 Nd0",
        "Nd0 No5 No4 Nd0",
    });

    // Row 3 anchors (0, 2); (2, 1), (1, 0) and (2, 0) hang from nothing.
    EXPECT_EQ(coordinatesOf(map->getDropSetWithSafeLine(3)), "1,0 2,0 2,1");
    expectNoMarks(*map);
}

TEST_F(CellSetsTest, DropSet_OnlyRowsUpToSafeRowAreTested)
{
    // (0, 1) holds (1, 0) and (2, 0) below it; (4, 0) hangs from nothing, and
    // so does (3, 2), which lies above the safe row.
    const MapPtr map = loadBoard({
        "Nd0 Nd0 Nd0 No5 Nd0",
        "  No1 Nd0 Nd0 Nd0 Nd0",
        "Nd0 No2 No3 Nd0 No4",
    });

    EXPECT_EQ(coordinatesOf(map->getDropSetWithSafeLine(1)), "4,0");
}

TEST_F(CellSetsTest, DropSet_SafeRowAboveTopUsesTopRow)
{
    const MapPtr map = loadBoard({
        "  No1 Nd0 Nd0",
        "Nd0 Nd0 No2",
    });

    EXPECT_EQ(coordinatesOf(map->getDropSetWithSafeLine(50)), "2,0");
}

TEST_F(CellSetsTest, DropSet_EmptyRowKeepsRowsAboveAnchored)
{
    const MapPtr map = loadBoard({
        "No1 No1 No1",
        "  No1 No2 No2",
        "Nd0 Nd0 Nd0",
        "  No3 Nd0 No3",
        "No4 Nd0 Nd0",
    });

    // Nothing in row 2 holds rows 0 and 1; rows 3 and 4 hang from the top.
    EXPECT_EQ(coordinatesOf(map->getDropSetWithSafeLine(2)), "0,0 0,1 2,1");
    expectNoMarks(*map);
}

TEST_F(CellSetsTest, SameColorBalls_BandOfOneColourWithoutFriendOrBoss)
{
    const MapPtr map = loadBoard({
        "  No2 No2 No2",
        "Ky2 No2 Sp2",
        "  No2 No3 Mo2",
        "No2 No2 Nd0",
    });

    EXPECT_EQ(coordinatesOf(map->getSameColorBalls(1, 2, 2)), "0,1 2,1 1,2 2,2");
    EXPECT_EQ(coordinatesOf(map->getSameColorBalls(0, 1, 3)), "1,1");
    // The band is clamped to the board; a band starting in the top row is empty.
    EXPECT_EQ(coordinatesOf(map->getSameColorBalls(2, 99, 2)), "1,2 2,2 0,3 1,3 2,3");
    EXPECT_EQ(coordinatesOf(map->getSameColorBalls(3, 3, 2)), "");
    EXPECT_EQ(coordinatesOf(map->getSameColorBalls(2, 1, 2)), "");
}

TEST_F(CellSetsTest, SameColorBalls_SkipsBossCells)
{
    const MapPtr map = loadBoard(
        {
            "  No0 No0 No0",
            "Ai0 Dp0 No0",
        },
        true);

    EXPECT_EQ(coordinatesOf(map->getSameColorBalls(0, 1, 0)), "2,0 0,1 1,1 2,1");
}

TEST_F(CellSetsTest, NodeSetBetweenLine_TakesWholeRowsEmptyOrNot)
{
    const MapPtr map = loadBoard({
        "  No1 No1",
        "Nd0 No1",
        "  Nd0 Nd0",
        "No1 Nd0",
    });

    EXPECT_EQ(coordinatesOf(map->getNodeSetBetweenLine(1, 2)), "0,1 1,1 0,2 1,2");
    EXPECT_EQ(map->getNodeSetBetweenLine(0, 5).size(), 8u);
    EXPECT_EQ(map->getNodeSetBetweenLine(3, 3).size(), 0u);
}

}  // namespace
