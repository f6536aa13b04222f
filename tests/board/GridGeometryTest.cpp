/*
 * Checks the hexagonal geometry of the board: which cells touch, what lies past an edge, and how
 * distances and directions between cells come out. The neighbour tests build a full board of six
 * rows by nine columns and ask the map; the others mostly call static functions on coordinates
 * alone. Rows count upward from 0 and odd rows sit half a cell to the right, so a cell's diagonal
 * neighbours depend on the parity of its row. Expected values come from hand-written tables or
 * from a separate cube-coordinate calculation.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/HexGrid.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"

namespace {

using boardtest::BoardTest;
using boardtest::coordinatesOf;
using boardtest::loadBoard;
using boardtest::MapPtr;

class GridGeometryTest : public BoardTest {
protected:
    // Nine columns, six rows, every cell a ball.
    MapPtr fullBoard()
    {
        return loadBoard(std::vector<std::string>(6, "No0 No0 No0 No0 No0 No0 No0 No0 No0"));
    }
};

// The hex distance of two cells through cube coordinates, for rows shifted
// right on odd rows: an independent statement of who neighbours whom.
int hexStepsBetween(MapCoordinate a, MapCoordinate b)
{
    // Undoes the row shift so that the three values sum to zero and a step to a neighbour changes
    // two of them by one. (2, 3) gives x = 2 - (3 - 1) / 2 = 1 and so {1, -4, 3}; (2, 2) gives {1,
    // -3, 2}.
    const auto cube = [](MapCoordinate c) {
        const int x = c.x - (c.y - (c.y & 1)) / 2;
        const int z = c.y;
        return std::vector<int>{x, -x - z, z};
    };
    const std::vector<int> ca = cube(a);
    const std::vector<int> cb = cube(b);
    // Each step shows up in two of the three differences, hence the halving: (2, 2) to (2, 3) is
    // (0 + 1 + 1) / 2 = 1.
    return (std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2])) / 2;
}

TEST_F(GridGeometryTest, Neighbors_FollowRowParity)
{
    struct Case {
        MapCoordinate cell;
        NeighborType type;
        MapCoordinate neighbor;
    };
    // From even row 2 the upper diagonals lead to columns 1 and 2, from odd row 3 to columns 2 and
    // 3. The left and right neighbours do not depend on parity.
    const std::vector<Case> cases{
        {{2, 2}, NeighborUpperLeft, {1, 3}}, {{2, 2}, NeighborUpperRight, {2, 3}}, {{2, 2}, NeighborLeft, {1, 2}},
        {{2, 2}, NeighborRight, {3, 2}},     {{2, 2}, NeighborLowerLeft, {1, 1}},  {{2, 2}, NeighborLowerRight, {2, 1}},
        {{2, 3}, NeighborUpperLeft, {2, 4}}, {{2, 3}, NeighborUpperRight, {3, 4}}, {{2, 3}, NeighborLeft, {1, 3}},
        {{2, 3}, NeighborRight, {3, 3}},     {{2, 3}, NeighborLowerLeft, {2, 2}},  {{2, 3}, NeighborLowerRight, {3, 2}},
    };
    const MapPtr map = fullBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << " type " << c.type);
        // The map's lookup and the plain coordinate arithmetic of HexGrid must agree, so both are
        // held to the same entry.
        const LogicNode* neighbor = map->getNeighborOf(c.cell, c.type);
        ASSERT_NE(neighbor, nullptr);
        EXPECT_EQ(neighbor->coordinate, c.neighbor);
        EXPECT_EQ(HexGrid::neighborOf(c.cell, c.type), c.neighbor);
    }
}

TEST_F(GridGeometryTest, Neighbors_AreExactlyTheCellsOneHexStepAway)
{
    const MapPtr map = fullBoard();
    for (const LogicNode* cell : map->cells) {
        std::vector<LogicNode*> expected;
        for (LogicNode* other : map->cells) {
            if (hexStepsBetween(cell->coordinate, other->coordinate) == 1) {
                expected.push_back(other);
            }
        }
        // Only membership matters here, so both lists are sorted by address before they are
        // compared; the order of the list has a test of its own.
        std::vector<LogicNode*> neighbors = map->getNeighborOf(cell->coordinate);
        std::sort(neighbors.begin(), neighbors.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(neighbors, expected) << cell->coordinate;
    }
}

TEST_F(GridGeometryTest, Neighbors_OutsideGridDoNotExist)
{
    struct Case {
        MapCoordinate cell;
        std::vector<NeighborType> missing;
    };
    // At the left edge an even row loses both left diagonals as well, because they would need
    // column -1, while an odd row loses only its left neighbour. The right edge mirrors this: row
    // 3 loses three cells there and row 2 only one.
    const std::vector<Case> cases{
        {{0, 2}, {NeighborUpperLeft, NeighborLeft, NeighborLowerLeft}},
        {{8, 3}, {NeighborUpperRight, NeighborRight, NeighborLowerRight}},
        {{0, 3}, {NeighborLeft}},
        {{8, 2}, {NeighborRight}},
        {{4, 0}, {NeighborLowerLeft, NeighborLowerRight}},
        {{4, 5}, {NeighborUpperLeft, NeighborUpperRight}},
        {{0, 0}, {NeighborUpperLeft, NeighborLeft, NeighborLowerLeft, NeighborLowerRight}},
    };
    const MapPtr map = fullBoard();
    for (const Case& c : cases) {
        for (int type = 0; type < kNeighborTypeCount; ++type) {
            const bool isMissing =
                std::find(c.missing.begin(), c.missing.end(), static_cast<NeighborType>(type)) != c.missing.end();
            EXPECT_EQ(map->getNeighborOf(c.cell, static_cast<NeighborType>(type)) == nullptr, isMissing)
                << c.cell << " type " << type;
        }
        // The list must leave out missing neighbours rather than hold nulls for them: corner (0,
        // 0) lacks four of its six, so two remain.
        EXPECT_EQ(map->getNeighborOf(c.cell).size(), kNeighborTypeCount - c.missing.size()) << c.cell;
    }
}

TEST_F(GridGeometryTest, Neighbors_ListsComeInTypeOrder)
{
    const MapPtr map = fullBoard();

    EXPECT_EQ(coordinatesOf(map->getNeighborOf(makeMapCoordinate(2, 2))), "1,3 2,3 1,2 3,2 1,1 2,1");
    // The second argument picks a half of the ring: 1 drops the two upper neighbours and 0 the two
    // lower ones. Left and right stay in both.
    EXPECT_EQ(coordinatesOf(map->getNeighborOf(makeMapCoordinate(2, 3), 1)), "1,3 3,3 2,2 3,2");
    EXPECT_EQ(coordinatesOf(map->getNeighborOf(makeMapCoordinate(2, 3), 0)), "2,4 3,4 1,3 3,3");
    EXPECT_EQ(coordinatesOf(map->getNeighborOf(makeMapCoordinate(0, 0), 1)), "1,0");
}

TEST_F(GridGeometryTest, NodeLogicDistance_RoundsCentreDistanceInCells)
{
    struct Case {
        MapCoordinate a;
        MapCoordinate b;
        int distance;
    };
    // The result is the rounded straight-line distance, not the number of hex steps. (0, 0) to (0,
    // 5) is half a cell across and 5 x 0.866 = 4.33 up, about 4.36 in all, so 4, although the walk
    // takes five steps.
    const std::vector<Case> cases{
        {{2, 2}, {2, 4}, 2}, {{2, 2}, {4, 2}, 2}, {{2, 2}, {2, 3}, 1}, {{2, 2}, {3, 3}, 2},
        {{2, 3}, {3, 4}, 1}, {{2, 2}, {2, 2}, 0}, {{0, 0}, {8, 0}, 8}, {{0, 0}, {0, 5}, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogicMap::NodeLogicDistance(c.a, c.b), c.distance) << c.a << " to " << c.b;
        EXPECT_EQ(LogicMap::NodeLogicDistance(c.b, c.a), c.distance) << c.b << " to " << c.a;
    }
}

TEST_F(GridGeometryTest, NodeLogicDistance_EveryNeighborIsOneAway)
{
    const MapPtr map = fullBoard();
    for (const LogicNode* cell : map->cells) {
        for (const LogicNode* neighbor : map->getNeighborOf(cell->coordinate)) {
            EXPECT_EQ(LogicMap::NodeLogicDistance(cell->coordinate, neighbor->coordinate), 1);
        }
    }
}

TEST_F(GridGeometryTest, NodeDistance_NeighborsLieTwoRadiiApart)
{
    const MapPtr map = fullBoard();
    // Two cells side by side in a row supply the unit, so the test does not depend on the actual
    // ball radius.
    const float twoRadii = LogicMap::NodeDistance(makeMapCoordinate(0, 0), makeMapCoordinate(1, 0));
    for (const LogicNode* neighbor : map->getNeighborOf(makeMapCoordinate(2, 3))) {
        EXPECT_NEAR(LogicMap::NodeDistance(makeMapCoordinate(2, 3), neighbor->coordinate), twoRadii, 1e-3f);
    }
    // Two rows up lies 2 x sqrt(3) radii away.
    EXPECT_NEAR(LogicMap::NodeDistance(makeMapCoordinate(2, 2), makeMapCoordinate(2, 4)) / twoRadii, std::sqrt(3.0f),
                1e-5f);
}

TEST_F(GridGeometryTest, MapCoordinateToVertex_PointsFromSecondCellToFirst)
{
    struct Case {
        MapCoordinate a;
        MapCoordinate b;
        engine::Vec2 direction;
    };
    const float half = 0.5f;
    const float rise = std::sqrt(3.0f) / 2.0f;
    // The expected vectors have length one: (2, 3) lies half a cell right of and 0.866 above (2,
    // 2), and 0.25 + 0.75 = 1. Equal cells have no direction and must give zero instead of a
    // division by a zero length.
    const std::vector<Case> cases{
        {{3, 2}, {4, 2}, {-1.0f, 0.0f}},
        {{4, 2}, {3, 2}, {1.0f, 0.0f}},
        {{2, 2}, {2, 3}, {-half, -rise}},
        {{2, 3}, {2, 2}, {half, rise}},
        {{2, 2}, {2, 2}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 direction = LogicMap::MapCoordinateToVertex(c.a, c.b);
        EXPECT_NEAR(direction.x, c.direction.x, 1e-5f) << c.a << " from " << c.b;
        EXPECT_NEAR(direction.y, c.direction.y, 1e-5f) << c.a << " from " << c.b;
    }
}

TEST_F(GridGeometryTest, PointDistance_IsEuclidean)
{
    EXPECT_FLOAT_EQ(pointDistance(engine::Vec2(1.0f, 2.0f), engine::Vec2(4.0f, 6.0f)), 5.0f);
    EXPECT_FLOAT_EQ(pointDistance(engine::Vec2(-3.0f, 0.0f), engine::Vec2(-3.0f, 0.0f)), 0.0f);
}

}  // namespace
