/*
 * Checks what a flying shot does when it meets a ball, a wall, a friend or a boss. Tests call a
 * controller directly, mostly ballWillHit on the touched cell, then read the log of the recording
 * controllers, the sprite's velocity and the fake field's calls. Recorders replace just the clear,
 * fall and stop reactions, so the contact decision still runs for real; they must be in place
 * before the contact. CounterUtility is shared, so loops that depend on a counter set it again in
 * each pass.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "ContactTestSupport.h"
#include "RecordingBall.h"
#include "foundation/CounterUtility.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"

namespace {

using boardtest::BoardTest;
using boardtest::FakeField;
using boardtest::FlyingShot;
using boardtest::loadBoard;
using boardtest::MapPtr;
using boardtest::recordReactionsOf;
using boardtest::recordReactionsOfAllCells;

using Log = std::vector<std::string>;

enum class Outcome { Stop, FlyOn, Rebound };

const char* nameOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Stop:
        return "stop";
    case Outcome::FlyOn:
        return "fly on";
    case Outcome::Rebound:
        return "rebound";
    }
    return "?";
}

class ContactRulesTest : public BoardTest {};

// One row of balls to touch; the shot is colour 3.
const std::vector<std::string> kTouchedRow{"No1 No3 Sp3 Pr3 No7 Wd3 Ga3 St3 Nd0"};

// Selects the fake field's answer for the point ahead: the free cell (8, 0), the ball at (0, 0),
// or (9, 0), one column past the nine-cell row.
enum class Ahead { Empty, Occupied, Outside };

TEST_F(ContactRulesTest, GeneralRule_DecidesStopSlideOrRebound)
{
    // touchedColumn picks a ball in kTouchedRow. ratio is the unsigned sideways speed per unit of
    // climb, as the climb is fixed at 1 and type gives the direction. Shot columns 0 and 8 are the
    // edges of the row.
    struct Case {
        int touchedColumn;
        NeighborType type;
        const char* shotToken;
        int shotColour;
        float ratio;
        int shotColumn;
        int combo;
        Ahead ahead;
        Outcome outcome;
    };
    const NeighborType kLeft = NeighborLeft;
    const NeighborType kRight = NeighborRight;
    // With a free cell ahead and combo 5, ratio 0.33584237 still flies on and 0.3359 rebounds, so
    // the limit lies between them. At ratio 0.5, combo 2 stops and combo 3 rebounds.
    const std::vector<Case> cases{
        // A ball above the shot's cell always stops it.
        {0, NeighborUpperLeft, "No", 3, 0.5f, 3, 5, Ahead::Empty, Outcome::Stop},
        {0, NeighborUpperRight, "No", 3, 0.1f, 3, 0, Ahead::Empty, Outcome::Stop},
        // A side ball that clears with the shot stops it at any angle.
        {1, kLeft, "No", 3, 0.1f, 3, 0, Ahead::Empty, Outcome::Stop},
        {1, kRight, "No", 3, 0.9f, 3, 5, Ahead::Empty, Outcome::Stop},
        {2, kLeft, "No", 3, 0.1f, 3, 0, Ahead::Empty, Outcome::Stop},
        // A paint or two-hit ball of the colour does not clear with it.
        {3, kLeft, "No", 3, 0.1f, 3, 0, Ahead::Empty, Outcome::FlyOn},
        {7, kLeft, "No", 3, 0.1f, 3, 0, Ahead::Empty, Outcome::FlyOn},
        // The colourful ball stops on either side of the contact.
        {4, kLeft, "No", 3, 0.1f, 3, 0, Ahead::Empty, Outcome::Stop},
        {0, kLeft, "No", 7, 0.1f, 3, 0, Ahead::Empty, Outcome::Stop},
        // A steep climb slides past when the next cell is free.
        {0, kLeft, "No", 3, 0.3f, 3, 0, Ahead::Empty, Outcome::FlyOn},
        {0, kLeft, "No", 3, 0.3f, 3, 5, Ahead::Occupied, Outcome::Stop},
        {0, kLeft, "No", 3, 0.3f, 3, 5, Ahead::Outside, Outcome::Stop},
        {0, kLeft, "No", 3, 0.33584237f, 3, 5, Ahead::Empty, Outcome::FlyOn},
        // A shallow contact stops at low combo levels and rebounds above 2.
        {0, kLeft, "No", 3, 0.3359f, 3, 5, Ahead::Empty, Outcome::Rebound},
        {0, kLeft, "No", 3, 0.5f, 3, 0, Ahead::Empty, Outcome::Stop},
        {0, kLeft, "No", 3, 0.5f, 3, 2, Ahead::Empty, Outcome::Stop},
        {0, kLeft, "No", 3, 0.5f, 3, 3, Ahead::Empty, Outcome::Rebound},
        {0, kRight, "No", 3, 0.5f, 3, 5, Ahead::Empty, Outcome::Rebound},
        {5, kLeft, "No", 3, 0.5f, 3, 4, Ahead::Empty, Outcome::Rebound},
        {6, kRight, "No", 3, 0.5f, 3, 1, Ahead::Empty, Outcome::Stop},
        // In the edge columns a shallow contact looks ahead instead.
        {0, kRight, "No", 3, 0.5f, 0, 5, Ahead::Empty, Outcome::FlyOn},
        {0, kRight, "No", 3, 0.5f, 0, 0, Ahead::Occupied, Outcome::Stop},
        {0, kLeft, "No", 3, 0.5f, 8, 5, Ahead::Empty, Outcome::FlyOn},
        {0, kLeft, "No", 3, 2.0f, 8, 5, Ahead::Outside, Outcome::Stop},
        // Other shots follow the same rule.
        {0, kLeft, "Bm", 0, 0.5f, 3, 3, Ahead::Empty, Outcome::Rebound},
        {0, kLeft, "Mt", 0, 0.1f, 3, 3, Ahead::Empty, Outcome::FlyOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch column " << c.touchedColumn << " type " << c.type << " shot "
                                        << c.shotToken << c.shotColour << " ratio " << c.ratio << " column "
                                        << c.shotColumn << " combo " << c.combo);
        const MapPtr map = loadBoard(kTouchedRow);
        FakeField field;
        field.cellAhead = c.ahead == Ahead::Empty      ? makeMapCoordinate(8, 0)
                          : c.ahead == Ahead::Occupied ? makeMapCoordinate(0, 0)
                                                       : makeMapCoordinate(9, 0);
        CounterUtility::getInstance()->comboLevel = c.combo;
        // NeighborRight sends the shot right and the other types send it left: ratio 0.5 becomes
        // 0.5 or -0.5.
        const float vx = c.type == kRight ? c.ratio : -c.ratio;
        FlyingShot shot(*map, c.shotToken, c.shotColour, makeMapCoordinate(c.shotColumn, 1), engine::Vec2(vx, 1.0f),
                        field);
        Log log;
        // Only the shot records. The touched ball keeps its own controller, and a stop shows up as
        // a call on the shot's controller.
        recordReactionsOf(shot.node(), log);
        LogicNode* touched = map->getNodeAt(makeMapCoordinate(c.touchedColumn, 0));

        touched->controller->ballWillHit(touched, c.type, shot.node());

        // A rebound just flips the sign of x, so exact comparison works. Ratios must not be zero,
        // because 0 equals -0 and would pass for a rebound.
        const bool isRebound = shot.sprite()->velocity.x == -vx;
        const Outcome outcome = !log.empty() ? Outcome::Stop : isRebound ? Outcome::Rebound : Outcome::FlyOn;
        EXPECT_STREQ(nameOf(outcome), nameOf(c.outcome));
        if (outcome == Outcome::Stop) {
            EXPECT_EQ(log, Log{"stop at " + std::to_string(c.touchedColumn) + ",0"});
        }
        // A rebound from a ball earns no rebound bonus.
        EXPECT_EQ(CounterUtility::getInstance()->reboundCount, 0);
    }
}

TEST_F(ContactRulesTest, LookAhead_AsksFieldForCellOneSubStepAhead)
{
    const MapPtr map = loadBoard(kTouchedRow);
    FakeField field;
    field.cellAhead = makeMapCoordinate(8, 0);
    FlyingShot shot(*map, "No", 3, makeMapCoordinate(3, 1), engine::Vec2(-0.3f, 1.0f), field);
    LogicNode* touched = map->getNodeAt(makeMapCoordinate(0, 0));

    touched->controller->ballWillHit(touched, NeighborLeft, shot.node());

    // 0.01667 s at 540 units per second.
    ASSERT_EQ(field.askedPoints.size(), 1u);
    // The sprite starts at (100, 200). One sub-step covers 0.01667 * 540 = 9.0018 units per unit
    // of velocity, so the asked point is about (97.3, 209.0).
    EXPECT_FLOAT_EQ(field.askedPoints[0].x, 100.0f - 0.3f * 0.01667f * 540.0f);
    EXPECT_FLOAT_EQ(field.askedPoints[0].y, 200.0f + 1.0f * 0.01667f * 540.0f);
}

// A null second argument to bulletNeedRebound means a wall. All three shots turn there, x going
// from 0.6 to -0.6 while y stays 0.8, but the steel shot leaves reboundCount at 0.
TEST_F(ContactRulesTest, WallRebound_CountsForAllButSteelShot)
{
    struct Case {
        const char* token;
        int reboundCount;
    };
    for (const Case& c : std::vector<Case>{{"No", 1}, {"Bm", 1}, {"Mt", 0}}) {
        SCOPED_TRACE(c.token);
        CounterUtility::getInstance()->reboundCount = 0;
        const MapPtr map = loadBoard(kTouchedRow);
        FakeField field;
        FlyingShot shot(*map, c.token, 0, makeMapCoordinate(3, 1), engine::Vec2(0.6f, 0.8f), field);

        shot.node()->controller->bulletNeedRebound(shot.node(), nullptr);

        EXPECT_FLOAT_EQ(shot.sprite()->velocity.x, -0.6f);
        EXPECT_FLOAT_EQ(shot.sprite()->velocity.y, 0.8f);
        EXPECT_EQ(CounterUtility::getInstance()->reboundCount, c.reboundCount);
    }
}

// Given a ball instead of null, the steel shot keeps its direction while the plain one turns, and
// neither raises reboundCount.
TEST_F(ContactRulesTest, BallRebound_TurnsShotButNotSteelShot)
{
    const MapPtr map = loadBoard(kTouchedRow);
    FakeField field;
    LogicNode* ball = map->getNodeAt(makeMapCoordinate(0, 0));
    FlyingShot plain(*map, "No", 3, makeMapCoordinate(3, 1), engine::Vec2(0.6f, 0.8f), field);
    FlyingShot steel(*map, "Mt", 0, makeMapCoordinate(3, 1), engine::Vec2(0.6f, 0.8f), field);

    plain.node()->controller->bulletNeedRebound(plain.node(), ball);
    steel.node()->controller->bulletNeedRebound(steel.node(), ball);

    EXPECT_FLOAT_EQ(plain.sprite()->velocity.x, -0.6f);
    EXPECT_FLOAT_EQ(steel.sprite()->velocity.x, 0.6f);
    EXPECT_EQ(CounterUtility::getInstance()->reboundCount, 0);
}

// The first change stores row 4 in mark and sets visited; the second, in row 5, must leave mark at
// 4. A plain shot changes neither field.
TEST_F(ContactRulesTest, SteelShot_CountsRangeFromFirstCellItEnters)
{
    const MapPtr map = loadBoard(kTouchedRow);
    FakeField field;
    FlyingShot steel(*map, "Mt", 0, makeMapCoordinate(3, 4), engine::Vec2(0.0f, 1.0f), field);
    FlyingShot plain(*map, "No", 3, makeMapCoordinate(3, 4), engine::Vec2(0.0f, 1.0f), field);

    steel.node()->controller->bulletCoordinateChange(steel.node());
    steel.node()->coordinate = makeMapCoordinate(3, 5);
    steel.node()->controller->bulletCoordinateChange(steel.node());
    plain.node()->controller->bulletCoordinateChange(plain.node());

    EXPECT_TRUE(steel.node()->visited);
    EXPECT_EQ(steel.node()->mark, 4);
    EXPECT_FALSE(plain.node()->visited);
    EXPECT_EQ(plain.node()->mark, 0);
}

// The gold at (1, 2) holds (1, 1), which holds (1, 0) and (2, 0). Once the gold's clear has
// emptied its cell, all three hang from nothing.
TEST_F(ContactRulesTest, GoldBall_IsCollectedAndWhatHungFromItFalls)
{
    const MapPtr map = loadBoard({
        "No1 No1 No1 No1",
        "  No1 Nd0 Nd0 Nd0",
        "Nd0 Mo0 Nd0 Nd0",
        "  Nd0 No2 Nd0 Nd0",
        "Nd0 No3 No3 Nd0",
    });
    FakeField field;
    FlyingShot shot(*map, "No", 3, makeMapCoordinate(2, 2), engine::Vec2(-0.5f, 0.8f), field);
    Log log;
    // The recorder empties a cell as it logs a clear. The search for loose balls needs that gap,
    // so every cell must record before the contact.
    recordReactionsOfAllCells(*map, log);
    recordReactionsOf(shot.node(), log);
    LogicNode* gold = map->getNodeAt(makeMapCoordinate(1, 2));

    gold->controller->ballWillHit(gold, NeighborLeft, shot.node());

    // The shot flies on; the three balls below the gold fall, the highest
    // (row 1) first, and score 100, 200, 300.
    EXPECT_EQ(log, (Log{"clear 1,2 from 2,2 index -1", "hang 1,0 from 1,2 last row 1 index 0",
                        "hang 2,0 from 1,2 last row 1 index 1", "hang 1,1 from 1,2 last row 1 index 2"}));
    EXPECT_FLOAT_EQ(shot.sprite()->velocity.x, -0.5f);
}

// The gold sits in the bottom row, and its neighbour (0, 0) is held by (0, 1) above. Clearing the
// gold loosens nothing, so no hang line follows.
TEST_F(ContactRulesTest, GoldBall_ThatHeldNothingDropsNothing)
{
    const MapPtr map = loadBoard({
        "No1 No1 No1",
        "  No1 Mo0 Nd0",
    });
    FakeField field;
    FlyingShot shot(*map, "No", 3, makeMapCoordinate(2, 0), engine::Vec2(-0.5f, 0.8f), field);
    Log log;
    recordReactionsOfAllCells(*map, log);
    LogicNode* gold = map->getNodeAt(makeMapCoordinate(1, 0));

    gold->controller->ballWillHit(gold, NeighborLeft, shot.node());

    EXPECT_EQ(log, Log{"clear 1,0 from 2,0 index -1"});
}

// Occupied cells clear row by row from the bottom, with the index counting up from 0. Empty cells
// (1, 0) and (2, 1) use up no index, and the friend at (1, 1) is the source and stays in place.
TEST_F(ContactRulesTest, Friend_FreedByShotClearsBoardAndWins)
{
    const MapPtr map = loadBoard({
        "  No1 Ky2 Nd0",
        "Mo0 Nd0 St3",
    });
    FakeField field;
    FlyingShot shot(*map, "No", 3, makeMapCoordinate(1, 0), engine::Vec2(0.0f, 1.0f), field);
    Log log;
    recordReactionsOfAllCells(*map, log);
    recordReactionsOf(shot.node(), log);
    LogicNode* friendCell = map->getNodeAt(makeMapCoordinate(1, 1));
    Log views;
    boardtest::RecordingBall friendBall("", views);
    // Attached before the contact, because the win is announced to the cell's ball during
    // ballWillHit. Its separate list keeps that signal apart from the cell reactions.
    friendCell->ball = &friendBall;

    friendCell->controller->ballWillHit(friendCell, NeighborUpperRight, shot.node());

    EXPECT_EQ(log, (Log{"clear 0,0 from 1,1 index 0", "clear 2,0 from 1,1 index 1", "clear 0,1 from 1,1 index 2"}));
    EXPECT_EQ(CounterUtility::getInstance()->clearPercent, 100);
    EXPECT_EQ(friendCell->name, "Ky2");
    EXPECT_EQ(views, Log{"gameWin"});
}

// Map, field and log last for a whole test, so a test with several touches empties log_ and
// field_.calls between them.
class BossContactTest : public ContactRulesTest {
protected:
    void SetUp() override
    {
        // Must come first: it loads the tuning and pins the clock that loadBoard seeds the
        // generator from.
        ContactRulesTest::SetUp();
        map_ = loadBoard(
            {
                "No1 Ai0 Ai0 No1",
                "  No2 Ai0 Dp0 No2",
                "Nd0 Ai0 Nd0 Nd0",
            },
            true);
        field_.bossCoordinate = makeMapCoordinate(2, 1);
        field_.bossNode = map_->getNodeAt(field_.bossCoordinate);
        field_.bossNode->color = kBossColour;
        // This cell holds a ball, so a contact that falls back to the general rule and looks ahead
        // ends in a stop.
        field_.cellAhead = makeMapCoordinate(0, 1);
        recordReactionsOfAllCells(*map_, log_);
    }

    // The shot sits in `cell` and touches the boss body cell `touchedCell`.
    void touchBoss(const char* token, int colour, MapCoordinate cell, MapCoordinate touchedCell, NeighborType type,
                   engine::Vec2 velocity)
    {
        FlyingShot shot(*map_, token, colour, cell, velocity, field_);
        recordReactionsOf(shot.node(), log_);
        LogicNode* touched = map_->getNodeAt(touchedCell);
        touched->controller->ballWillHit(touched, type, shot.node());
        // bossHit is up while the shot is told to stop, which the recorder logs as "striking the
        // boss", and must be down again afterwards.
        EXPECT_FALSE(shot.node()->controller->bossHit);
    }

    static constexpr int kBossColour = 4;
    MapPtr map_;
    FakeField field_;
    Log log_;
};

// The boss's own colour, the colourful 7 and a Bm shot all count as a match. The fake field
// answers that the boss survives, so no clear follows and clearPercent stays 0.
TEST_F(BossContactTest, StrikeFromBelow_WithBossColourTakesHealth)
{
    for (const auto& [token, colour] : std::vector<std::pair<const char*, int>>{{"No", kBossColour}, {"No", 7}, {"Bm", 0}}) {
        SCOPED_TRACE(std::string(token) + std::to_string(colour));
        log_.clear();
        field_.calls.clear();

        touchBoss(token, colour, makeMapCoordinate(1, 0), makeMapCoordinate(1, 1), NeighborUpperRight,
                  engine::Vec2(0.2f, 1.0f));

        EXPECT_EQ(log_, Log{"stop at 1,1 striking the boss"});
        EXPECT_EQ(field_.calls, (std::vector<std::string>{"hit 1,1 0.2 6 0"}));
        EXPECT_EQ(CounterUtility::getInstance()->clearPercent, 0);
    }
}

// runBossHitAni now answers true, so clears follow the stop. Of twelve cells, three are empty and
// (1, 1) is the touched source, leaving eight clears, index 0 to 7. The anchor (2, 1) is among
// them.
TEST_F(BossContactTest, StrikeThatBeatsBoss_ClearsEveryOtherCell)
{
    field_.isBossBeatenByHit = true;

    touchBoss("No", kBossColour, makeMapCoordinate(1, 0), makeMapCoordinate(1, 1), NeighborUpperRight,
              engine::Vec2(0.2f, 1.0f));

    EXPECT_EQ(log_, (Log{"stop at 1,1 striking the boss", "clear 1,0 from 1,1 index 0", "clear 0,1 from 1,1 index 1",
                         "clear 2,1 from 1,1 index 2", "clear 3,1 from 1,1 index 3", "clear 0,2 from 1,1 index 4",
                         "clear 1,2 from 1,1 index 5", "clear 2,2 from 1,1 index 6", "clear 3,2 from 1,1 index 7"}));
    EXPECT_EQ(CounterUtility::getInstance()->clearPercent, 100);
    EXPECT_EQ(map_->getNodeAt(makeMapCoordinate(1, 1))->controller->kind, NodeKindBossBody);
}

// Colour 1 does not match 4, so the field gets a shake instead of a hit, and the stop is logged
// with bossHit down.
TEST_F(BossContactTest, StrikeWithOtherColour_FlinchesBossAndStopsShot)
{
    touchBoss("No", 1, makeMapCoordinate(1, 0), makeMapCoordinate(1, 1), NeighborUpperRight, engine::Vec2(0.2f, 1.0f));

    EXPECT_EQ(field_.calls, (std::vector<std::string>{"shake 1,1 0.2 6 0"}));
    EXPECT_EQ(log_, Log{"stop at 1,1"});
}

// The anchor is in row 1. A sideways speed of 0.5 falls through to the general rule in rows 1 and
// 2 but strikes in row 0; 1.2 strikes even in row 1.
TEST_F(BossContactTest, SideContact_StrikesWhenFastOrBelowAnchorRow)
{
    struct Case {
        std::string what;
        MapCoordinate cell;
        MapCoordinate touched;
        engine::Vec2 velocity;
        bool isStruck;
    };
    const std::vector<Case> cases{
        {"slow, level with the anchor", {0, 1}, {1, 1}, {0.5f, 1.0f}, false},
        {"slow, above the anchor", {3, 2}, {2, 2}, {-0.5f, 1.0f}, false},
        {"fast, level with the anchor", {0, 1}, {1, 1}, {1.2f, 1.0f}, true},
        {"slow, below the anchor", {0, 0}, {1, 0}, {0.5f, 1.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        field_.calls.clear();
        const NeighborType side = c.velocity.x > 0 ? NeighborRight : NeighborLeft;

        touchBoss("No", kBossColour, c.cell, c.touched, side, c.velocity);

        // Look-ahead questions go to askedPoints, not to calls, so they do not count as a strike
        // here.
        EXPECT_EQ(!field_.calls.empty(), c.isStruck);
        if (!c.isStruck) {
            // The general rule: in an edge column it looks ahead, at a ball.
            EXPECT_EQ(log_, Log{"stop at " + boardtest::cellText(map_->getNodeAt(c.touched))});
        }
    }
}

// From (1, 0), one cell away, the flinch has distance 6 and no delay. From (3, 0) the way to (1,
// 1) leads through (2, 0), so distance drops to 3 and delay rises to 0.1; duration stays 0.2.
TEST_F(BossContactTest, FlinchWeakensWithDistanceFromShot)
{
    // Two cells apart: the flinch comes 0.1 s later and 3 units shorter.
    touchBoss("No", 1, makeMapCoordinate(3, 0), makeMapCoordinate(1, 1), NeighborUpperLeft, engine::Vec2(-0.2f, 1.0f));

    EXPECT_EQ(field_.calls, (std::vector<std::string>{"shake 1,1 0.2 3 0.1"}));
}

}  // namespace
