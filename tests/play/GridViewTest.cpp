/*
 * Checks how the ball field maps between cells, grid space, layer space and window space, and what
 * it draws and updates from the board. Expected positions are computed from the configured radius
 * and row unit, so they do not depend on one screen size. A test starts a field from rows of text,
 * the top row first, and then reads the logic map, the balls attached to its cells and the field's
 * children. The later tests cover gold balls, the lowest ball with the cleared share, and the
 * combo countdown, which depends on running time.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/Director.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "play/Ball.h"
#include "play/GameBallLayer.h"

namespace {

using playtest::fullBoard;
using playtest::PlayTest;
using playtest::PlayWorld;

float radius()
{
    return ConfigUtility::getInstence()->ballRadius;
}

float rowUnit()
{
    return ConfigUtility::getInstence()->rowUnit;
}

engine::Size window()
{
    return engine::Director::getInstance()->getWinSize();
}

// Cell centres in grid space, from the board's own rule: rows 3s apart,
// columns 2R apart, odd rows one radius further right.
engine::Vec2 gridCentreOf(int x, int y)
{
    // Testing for != 0 instead of == 1 matters for row -1, where the remainder is -1. Cell (0, 0)
    // lies at (R, 2s) and cell (0, 1) at (2R, 5s).
    const float shift = y % 2 != 0 ? 2.0f * radius() : radius();
    return engine::Vec2(shift + 2.0f * radius() * static_cast<float>(x), 2.0f * rowUnit() + 3.0f * rowUnit() * static_cast<float>(y));
}

class GridViewTest : public PlayTest {
protected:
    Ball* ballAt(int x, int y) const
    {
        // The cell must exist on the board, as its node is used unchecked. The result is null when
        // the cell holds no ball or its ball is not a Ball.
        return dynamic_cast<Ball*>(field_->logicMap->getNodeAt(makeMapCoordinate(x, y))->ball);
    }
};

TEST_F(GridViewTest, PointToCell_RoundTripsEveryCellCentreOfAFullBoard)
{
    startField(fullBoard(40, 9, "No1"));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 9; ++x) {
            const MapCoordinate cell = makeMapCoordinate(x, y);
            // Each cell is sent through two routes, layer to grid space and window space, and both
            // must lead back to it.
            const engine::Vec2 grid = field_->convertToGirdSpaceFromLayerSpace(field_->getLayerPositionOf(cell));
            EXPECT_EQ(field_->getCoordinateOfPointInGridSpace(grid), cell);
            EXPECT_EQ(field_->getCoordinateOfWindowPoint(field_->getWindowPositionOf(cell)), cell);
        }
    }
}

// The hexagons tile the plane as the cells nearest to each point: the
// mapping must agree with the nearest centre wherever that is clear.
TEST_F(GridViewTest, PointToCell_IsTheNearestCentreAcrossTheHexagonEdges)
{
    startField(fullBoard(40, 9, "No1"));
    // The fixed seed gives the same 20000 points on each run, so a failure can be repeated.
    srand48(7);
    int compared = 0;
    for (int sample = 0; sample < 20000; ++sample) {
        const engine::Vec2 point(static_cast<float>(drand48()) * 20.0f * radius(),
                                 static_cast<float>(drand48()) * 30.0f * 3.0f * rowUnit() + 2.0f * rowUnit());
        float best = std::numeric_limits<float>::max();
        float second = best;
        MapCoordinate nearest{0, 0};
        // The search goes one row and one column beyond the cells the points fall in, because the
        // nearest centre to a point at the rim can lie outside.
        for (int y = -1; y <= 31; ++y) {
            for (int x = -1; x <= 9; ++x) {
                const float distance = (gridCentreOf(x, y) - point).length();
                if (distance < best) {
                    // The former best becomes the runner-up; its distance is needed below to see
                    // whether the choice was clear.
                    second = best;
                    best = distance;
                    nearest = makeMapCoordinate(x, y);
                } else if (distance < second) {
                    second = distance;
                }
            }
        }
        // Close to an edge two centres are almost equally far away and rounding may decide either
        // way, so such points are left out.
        if (second - best < 1e-3f) {
            continue;
        }
        ++compared;
        ASSERT_EQ(field_->getCoordinateOfPointInGridSpace(point), nearest) << point.x << ", " << point.y;
    }
    // Guards the skip above: at least 95 percent of the points must really have been compared.
    EXPECT_GT(compared, 19000);
}

TEST_F(GridViewTest, PointToCell_CornersAndBoardEdges)
{
    startField(fullBoard(10, 9, "No1"));
    const float r = radius();
    const float s = rowUnit();
    struct Case {
        const char* what;
        engine::Vec2 point;
        MapCoordinate expected;
    };
    // The centre of (3, 2) is (7R, 8s), so the point to the right of its vertex is (7.5R, 6.1s),
    // next to (3, 1) at (8R, 5s). From odd row 3 the same step leads to column 4, as even rows
    // start one radius further left. Left of the board, x = -0.5R in an even row still gives
    // column 0, while x = 0.5R in an odd row gives -1. Column 0 is thus no proof that a point lies
    // on the board.
    const std::vector<Case> cases{
        {"centre of (0, 0)", {r, 2 * s}, {0, 0}},
        {"centre of (0, 1)", {2 * r, 5 * s}, {0, 1}},
        {"below (3, 2), right of its lower vertex", gridCentreOf(3, 2) + engine::Vec2(0.5f * r, -1.9f * s), {3, 1}},
        {"below (3, 3), right of its lower vertex", gridCentreOf(3, 3) + engine::Vec2(0.5f * r, -1.9f * s), {4, 2}},
        {"below (3, 2), left of its lower vertex", gridCentreOf(3, 2) + engine::Vec2(-0.5f * r, -1.9f * s), {2, 1}},
        {"left of the board in an even row", gridCentreOf(0, 2) + engine::Vec2(-1.5f * r, 0.0f), {0, 2}},
        {"left of the board in an odd row", gridCentreOf(0, 3) + engine::Vec2(-1.5f * r, 0.0f), {-1, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(field_->getCoordinateOfPointInGridSpace(c.point), c.expected) << c.what;
    }
}

TEST_F(GridViewTest, Spaces_GridStartsAtTheBoardsLeftEdgeAndLayerFollowsTheFieldsY)
{
    startField(fullBoard(4, 9, "No1"));
    const float r = radius();
    // With the odd rows' shift the board is 19R wide and its middle is at 9.5R. Cell (4, 0) lies
    // at 9R, hence half a radius left of the window's centre.
    EXPECT_NEAR(field_->getLayerPositionOf(makeMapCoordinate(4, 0)).x, window().width / 2.0f - r / 2.0f, 1e-3f);
    EXPECT_NEAR(field_->convertToGirdSpaceFromLayerSpace(field_->getLayerPositionOf(makeMapCoordinate(0, 0))).x, r,
                1e-3f);
    EXPECT_NEAR(field_->convertToGirdSpaceFromLayerSpace(field_->getLayerPositionOf(makeMapCoordinate(8, 1))).x,
                18.0f * r, 1e-3f);
    // The field's y is the gun line, and window y differs from layer y by just that amount.
    const float gunLine = WinResolutionUtil::getPositionWithRelative(
                              WinResolutionUtil::getPositionFromWin(
                                  engine::Vec2(0.0f, ConfigUtility::getInstence()->bottomPadding)),
                              WinResolutionUtil::kAnchorBottom)
                              .y;
    EXPECT_FLOAT_EQ(field_->getPositionY(), gunLine);
    EXPECT_FLOAT_EQ(field_->getWindowPositionOf(makeMapCoordinate(0, 0)).y,
                    field_->getLayerPositionOf(makeMapCoordinate(0, 0)).y + gunLine);
}

TEST_F(GridViewTest, Drawing_BallsTakeZAndTagByCellAndTheBorderLiesAbove)
{
    startField({
        "  No1 Nd0 No2",
        "No3 No4 Nd0",
    });
    const int cellCount = 6;
    EXPECT_EQ(field_->cellCount, cellCount);
    // Cells are numbered from the bottom row up, so No3 is 0, No4 is 1, No1 is 3 and No2 is 5. Tag
    // and z are 6 minus that number, which draws lower balls over higher ones. Cell 2 is empty, so
    // tag 4 must not exist.
    for (const int index : {0, 1, 3, 5}) {
        engine::Node* ball = field_->getChildByTag(cellCount - index);
        ASSERT_NE(ball, nullptr) << index;
        EXPECT_EQ(ball->getLocalZOrder(), cellCount - index);
    }
    EXPECT_EQ(field_->getChildByTag(cellCount - 2), nullptr);
    EXPECT_EQ(field_->borderSprite->getLocalZOrder(), cellCount + 10);
    // The sprite's position is its middle, so half its height is taken off. The border then begins
    // where the two rows end, at 6s.
    const float borderBottom =
        field_->borderSprite->getPositionY() - field_->borderSprite->getContentSize().height / 2.0f;
    EXPECT_NEAR(borderBottom, 2.0f * 3.0f * rowUnit(), 1e-3f);
}

TEST_F(GridViewTest, Reveal_ShowsRowsFromTheBottomToThreeAboveTheTopAndNeverHidesThem)
{
    startField(fullBoard(40, 9, "No1"));
    const auto visibleRows = [this] {
        std::vector<int> rows;
        for (int y = 0; y < 40; ++y) {
            // Column 0 stands for its whole row here.
            if (ballAt(0, y)->isVisible()) {
                rows.push_back(y);
            }
        }
        return rows;
    };
    const auto expectedRows = [this](int fromRow) {
        const int top = field_->getCoordinateOfWindowPoint(engine::Vec2(window().width / 2.0f, window().height)).y;
        std::vector<int> rows;
        // The end is exclusive: with the window's top in row 12, rows up to 14 are shown. The cap
        // keeps the list within the 40 rows of the board.
        for (int y = fromRow; y < std::min(top + 3, 40); ++y) {
            rows.push_back(y);
        }
        return rows;
    };
    // Taken before the field moves and used again afterwards: rows once shown stay visible, so the
    // second list still starts at the old bottom. The clamp covers a window that reaches below row
    // 0.
    const int bottom = field_->getCoordinateOfWindowPoint(engine::Vec2(window().width / 2.0f, 0.0f)).y;
    const std::vector<int> first = expectedRows(std::max(bottom, 0));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(visibleRows(), first);

    // Ten rows further down the screen: the next reveal adds what came into
    // view and keeps what was shown.
    field_->setPositionY(field_->getPositionY() - 30.0f * rowUnit());
    PlayWorld::runSeconds(1.05f);
    EXPECT_EQ(visibleRows(), expectedRows(std::max(bottom, 0)));
    EXPECT_GT(visibleRows().size(), first.size());
}

TEST_F(GridViewTest, GoldConversion_ThreeBallsFromLevel8AndAllCandidatesWhenFewer)
{
    struct Case {
        const char* what;
        std::vector<std::string> board;
        int levelNum;
        int expectedGold;
    };
    const std::vector<Case> cases{
        {"level 7", fullBoard(6, 9, "No1"), 7, 0},
        {"level 8", fullBoard(6, 9, "No1"), 8, 3},
        {"two candidates only", {"  Wd0 Wd0 Wd0", "No1 Wd0 No2"}, 8, 2},
        {"no candidate", {"  Wd0 Wd0 Wd0", "Wd0 Wd0 Wd0"}, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own stage; gold balls and children of the previous field would spoil
        // the counts.
        scene_ = PlayWorld::resetStage();
        startField(c.board, c.levelNum);
        int gold = 0;
        for (LogicNode* cell : field_->logicMap->cells) {
            if (cell->name != "Mo0") {
                continue;
            }
            ++gold;
            auto* ball = dynamic_cast<Ball*>(cell->ball);
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->getParent(), field_);
            EXPECT_TRUE(ball->isVisible());
            // A converted ball carries no cell tag, so it cannot be found with getChildByTag() as
            // ordinary balls are.
            EXPECT_EQ(ball->getTag(), engine::Node::kInvalidTag);
            EXPECT_TRUE(ball->goldTimerStarted) << "converted in the lowest rows, so timed at once";
        }
        EXPECT_EQ(gold, c.expectedGold);
        // Also shows that the ball replaced by a gold one has left the field, as it would
        // otherwise be one child too many.
        EXPECT_EQ(field_->getChildrenCount(), field_->logicMap->getCurrentBallNum() + 1u) << "balls and the border";
    }
}

TEST_F(GridViewTest, GoldTimers_StartInTheSixRowsFromTheLowestBall)
{
    std::vector<std::string> board = fullBoard(8, 3, "Nd0");
    board[0] = "Mo0 Nd0 Nd0";  // row 7
    board[2] = "Mo0 Nd0 Nd0";  // row 5
    board[7] = "No1 Nd0 Nd0";  // row 0
    startField(board);
    // The lowest ball is in row 0, so the six timed rows are 0 to 5: row 5 is just inside and row
    // 7 outside.
    EXPECT_TRUE(ballAt(0, 5)->goldTimerStarted);
    EXPECT_FALSE(ballAt(0, 7)->goldTimerStarted);
}

TEST_F(GridViewTest, DeadNode_FollowsTheLowestBallAndTheClearedShare)
{
    startField({"No1 No2 No3 No4"});
    LogicMap* map = field_->logicMap;
    map->removeNodeAt(makeMapCoordinate(0, 0));
    map->removeNodeAt(makeMapCoordinate(1, 0));
    field_->updateDeadNode();
    EXPECT_EQ(field_->lowestNode, map->getNodeAt(makeMapCoordinate(2, 0)));
    // Two of the four starting balls are gone, which makes 50.
    EXPECT_EQ(CounterUtility::getInstance()->clearPercent, 50);

    LogicNode* filler = LogicNode::nodeWithTexture("No", 1, map);
    for (int x = 0; x < 2; ++x) {
        map->makeNodeAt(makeMapCoordinate(x, 0), filler);
    }
    filler->release();
    // Four balls against a start of three give (3 - 4) / 3, cut to -33: the share may go negative
    // and is not clamped to 0.
    map->initialBallCount = 3;
    field_->updateDeadNode();
    EXPECT_EQ(CounterUtility::getInstance()->clearPercent, -33) << "more balls than at the start";
}

TEST_F(GridViewTest, ComboLevel_FallsByOneEvery3point5Seconds)
{
    startField({"No1"});
    CounterUtility::getInstance()->comboLevel = 5;
    // Just past each tick: frame times add up to a little less than their count.
    PlayWorld::runSeconds(3.55f);
    EXPECT_EQ(CounterUtility::getInstance()->comboLevel, 4);
    // 17.55 s in total is just past five ticks of 3.5 s, so the level has reached 0. One more tick
    // must not take it below.
    PlayWorld::runSeconds(14.0f);
    EXPECT_EQ(CounterUtility::getInstance()->comboLevel, 0);
    PlayWorld::runSeconds(3.5f);
    EXPECT_EQ(CounterUtility::getInstance()->comboLevel, 0);
}

}  // namespace
