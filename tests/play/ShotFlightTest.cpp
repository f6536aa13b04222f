/*
 * Drives single shots through an otherwise empty or hand-drawn board and checks how the flight
 * moves, turns, stops and reports contacts. The fixture puts a recorder in place of the controller
 * of each board cell and of the shot, and the recorders append to one shared log, so its order is
 * the order in which the flight made its calls. Tests either call the step themselves for one
 * exact frame or let the scheduler run it. Loops over cases must reset the stage, start the flight
 * and only then load the shot, as each step uses what the one before created.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "PlayWorld.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "engine/Director.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "play/Bullet.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameScene.h"

namespace {

using boardtest::NodePtr;
using playtest::fullBoard;
using playtest::PlayTest;
using playtest::PlayWorld;
using Log = std::vector<std::string>;

// Gives column, then row: column 3 of row 2 reads "3,2". The expected logs are compared as whole
// strings, so this format is part of them.
std::string cellOf(const LogicNode* node)
{
    return std::to_string(node->coordinate.x) + ',' + std::to_string(node->coordinate.y);
}

// Writes down what the flight asks of the board. On the shot it also does
// what the real reactions do to the sprite: a wall turns it, a stop ends it.
class FlightRecorder : public LogicController {
public:
    FlightRecorder(int kind, Log& log, bool isWinOnStop = false) : log_(log), isWinOnStop_(isWinOnStop)
    {
        // Takes over the kind of the controller it replaces, so code that asks a cell or shot for
        // its kind gets the same answer as before.
        this->kind = kind;
    }

    // Only writes the contact down and does not call the base, so a recorded contact neither stops
    // nor turns the shot.
    void ballWillHit(LogicNode* touched, NeighborType type, LogicNode*) override
    {
        log_.push_back("contact " + cellOf(touched) + " type " + std::to_string(type));
    }
    void bulletNeedRebound(LogicNode* shot, LogicNode* touched) override
    {
        log_.push_back("wall");
        // The base call does the real turning and counting; the wall test reads its effect in the
        // velocity and the rebound count.
        LogicController::bulletNeedRebound(shot, touched);
    }
    void bulletStopBy(LogicNode* shot, LogicNode* touched) override
    {
        // A null cell means the shot stopped at the top line and not at a ball.
        log_.push_back(touched ? "stop at " + cellOf(touched) : "stop at the top");
        auto* sprite = dynamic_cast<Bullet*>(shot->bullet);
        sprite->bulletStop();
        if (isWinOnStop_) {
            // As the end of a level does: the launcher lets the shot go at once.
            sprite->removeFromParentAndCleanup(true);
            // The sprite is still read after it has left its parent. That holds only while the
            // flight keeps a reference of its own during the sub-step, which is what the win test
            // exercises.
            sprite->bulletLayer->currentBullet = nullptr;
        }
    }
    void bulletCoordinateChange(LogicNode* shot) override { log_.push_back("enter " + cellOf(shot)); }

private:
    // Refers to the fixture's log, so clearing that log between cases also serves the recorders
    // already installed.
    Log& log_;
    bool isWinOnStop_;
};

// Hands the recorder's creation reference to the node without a retain, and gives up the reference
// the node had on the old controller. Callers read the old kind while building the argument,
// before that release.
void recordWith(LogicNode* node, LogicController* recorder)
{
    LogicController* previous = node->controller;
    node->controller = recorder;
    previous->release();
}

class ShotFlightTest : public PlayTest {
protected:
    // The field of the board and a launcher over it, as the scene lays them out.
    void startFlight(const std::vector<std::string>& board)
    {
        // Has to come first: it sets up the field that the launcher and the loop over the cells
        // use.
        startField(board);
        launcher_ = GameBulletLayer::create();
        launcher_->ballLayer = field_;
        scene_->bulletLayer = launcher_;
        scene_->addChild(launcher_, 2, 153);
        for (LogicNode* cell : field_->logicMap->cells) {
            recordWith(cell, new FlightRecorder(cell->controller->kind, log_));
        }
    }

    // A loaded shot at a window point, aimed, with its reactions recorded.
    Bullet* loadShot(const engine::Vec2& position, const engine::Vec2& velocity, const char* token = "No",
                     bool isWinOnStop = false)
    {
        node_.reset(LogicNode::nodeWithTexture(token, 1, field_->logicMap));
        // Recorded before the bullet is built, so the shot's own reactions go to the same log as
        // those of the cells.
        recordWith(node_.get(), new FlightRecorder(node_->controller->kind, log_, isWinOnStop));
        Bullet* shot = Bullet::initBulletWithLogicNode(node_.get(), launcher_);
        shot->ballLayer = field_;
        shot->setPosition(position);
        shot->velocity = velocity;
        shot->updateUsefulPosition();
        launcher_->addChild(shot, 0);
        launcher_->currentBullet = shot;
        // Drops the creation reference, leaving the launcher's as the only one. A test that reads
        // the shot after it has left the launcher must hold it in a RefPtr first.
        shot->release();
        return shot;
    }

    // The window point of a grid point.
    engine::Vec2 windowOfGrid(float gridX, float gridY) const
    {
        // The layer's origin in grid space gives the sideways shift between the two, and
        // subtracting it undoes that shift. If layer x 0 were grid x 5, grid x 20 would be layer x
        // 15. The height is passed on unchanged.
        const engine::Vec2 origin = field_->convertToGirdSpaceFromLayerSpace(engine::Vec2());
        return field_->convertToWindowSpaceFromLayerSpace(engine::Vec2(gridX - origin.x, gridY));
    }
    float gridXOf(const Bullet* shot) const
    {
        return field_->convertToGirdSpaceFromLayerSpace(field_->convertToLayerSpaceFromWindowSpace(shot->getPosition())).x;
    }
    static float radius() { return ConfigUtility::getInstence()->ballRadius; }
    static float rowUnit() { return ConfigUtility::getInstence()->rowUnit; }
    // Distance covered in one sub-step by a velocity of length 1. Velocities in these tests are
    // directions of about that length, such as (0.6, 0.8), so the speed comes from here alone.
    static float subStep() { return kSubStepSeconds * ConfigUtility::getInstence()->bulletSpeed; }

    // Kept alive by the scene, not by this pointer: after a stage reset it is stale until the
    // flight is started again.
    GameBulletLayer* launcher_ = nullptr;
    NodePtr node_;
    Log log_;
};

TEST_F(ShotFlightTest, SubSteps_OnePerCommonFrameAndAsManyAsTheFrameNeeds)
{
    // The count is rounded up to whole sub-steps, but 0.01667, a hair over 1/60, must still count
    // as one. A frame of 0.02 s moves the shot two full sub-steps, not 1.2.
    const std::vector<std::pair<float, int>> frameAndSubSteps{{0.01667f, 1}, {1.0f / 60.0f, 1}, {0.02f, 2}, {0.05f, 3}};
    for (const auto& [dt, subSteps] : frameAndSubSteps) {
        SCOPED_TRACE(dt);
        scene_ = PlayWorld::resetStage();
        startFlight(fullBoard(40, 9, "Nd0"));
        const engine::Vec2 start = windowOfGrid(9.0f * radius(), 2.0f * rowUnit());
        Bullet* shot = loadShot(start, engine::Vec2(0.6f, 0.8f));
        shot->moveStep(dt);
        const float moved = subStep() * static_cast<float>(subSteps);
        EXPECT_NEAR(shot->getPositionX(), start.x + 0.6f * moved, 1e-3f);
        EXPECT_NEAR(shot->getPositionY(), start.y + 0.8f * moved, 1e-3f);
        EXPECT_NEAR(shot->topProbe.y, shot->getPositionY() + radius(), 1e-4f);
    }
}

TEST_F(ShotFlightTest, StoppingSubStep_IsTheLastAndTakesTheShotOffTheLauncher)
{
    startFlight(fullBoard(4, 9, "Nd0"));
    // One sub-step below the top line.
    const float topLine = 4.0f * 3.0f * rowUnit() + 2.0f * rowUnit() - radius();
    // Half a sub-step under the line, so the first sub-step crosses it by the other half.
    const engine::Vec2 start = windowOfGrid(9.0f * radius(), topLine - 0.5f * subStep());
    // The stop takes the shot off the launcher, which held the last reference; without this one
    // the checks below would read a freed object.
    engine::RefPtr<Bullet> shot(loadShot(start, engine::Vec2(0.0f, 1.0f)));
    shot->bulletMove();
    EXPECT_TRUE(shot->isMoving);

    // This frame has time for three sub-steps. The height check below allows for one only, so the
    // two after the stop must be skipped.
    shot->moveStep(0.05f);

    EXPECT_EQ(log_, Log{"stop at the top"}) << "exactly one stop and no contact in that sub-step";
    EXPECT_NEAR(shot->getPositionY(), start.y + subStep(), 1e-3f);
    EXPECT_EQ(shot->getParent(), nullptr);
    EXPECT_FALSE(shot->isMoving);
    EXPECT_FALSE(shot->isScheduled(&Bullet::moveStep));
}

TEST_F(ShotFlightTest, WinInsideTheSubStep_LeavesTheShotAliveUntilItReturns)
{
    startFlight(fullBoard(4, 9, "Nd0"));
    // Counted before the shot is loaded, so an equal count afterwards shows that the shot has
    // gone.
    const std::size_t launcherChildren = launcher_->getChildrenCount();
    const float topLine = 4.0f * 3.0f * rowUnit() + 2.0f * rowUnit() - radius();
    Bullet* shot = loadShot(windowOfGrid(9.0f * radius(), topLine - 0.5f * subStep()), engine::Vec2(0.0f, 1.0f), "No",
                            true);
    // Schedules the step, so the frames below run it as in play. The second frame would add
    // another stop to the log if the shot were still scheduled. The pointer must not be used after
    // those frames.
    shot->bulletMove();
    // The launcher's reference is the only one: the stop takes it away
    // inside the sub-step, as a win does (the sanitizer build checks).
    PlayWorld::runFrames(2);
    EXPECT_EQ(log_, Log{"stop at the top"});
    EXPECT_EQ(launcher_->currentBullet, nullptr);
    EXPECT_EQ(launcher_->getChildrenCount(), launcherChildren);
}

TEST_F(ShotFlightTest, Walls_TurnTheShotAtTheWallItMovesToward)
{
    // The wall positions are limits for the shot's centre, not its edge: one radius on the left
    // and 18 radii on the right.
    struct Case {
        const char* what;
        float startGridX;
        float vx;
        const char* token;
        float wallGridX;
        int rebounds;
    };
    const float r = radius();
    const std::vector<Case> cases{
        {"moving left", 4.0f * r, -0.8f, "No", r, 1},
        {"moving right", 15.0f * r, 0.8f, "No", 18.0f * r, 1},
        {"a steel shot earns no rebound", 4.0f * r, -0.8f, "Mt", r, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_ = PlayWorld::resetStage();
        startFlight(fullBoard(40, 9, "Nd0"));
        log_.clear();
        Bullet* shot = loadShot(windowOfGrid(c.startGridX, 2.0f * rowUnit()), engine::Vec2(c.vx, 0.6f), c.token);
        const auto hasRebounded = [this] { return std::find(log_.begin(), log_.end(), "wall") != log_.end(); };
        // The frame limit makes a wall that is never met fail the assertion instead of looping for
        // ever. The 40 rows leave enough height for the shot to meet the wall before the top.
        for (int frame = 0; frame < 60 && !hasRebounded(); ++frame) {
            shot->moveStep(PlayWorld::kFrame);
            if (!hasRebounded()) {
                EXPECT_TRUE(c.vx < 0 ? gridXOf(shot) > c.wallGridX : gridXOf(shot) < c.wallGridX) << frame;
            }
        }
        ASSERT_TRUE(hasRebounded());
        // The wall is tested after the move, so the turn happens with the centre on or slightly
        // past the limit.
        EXPECT_TRUE(c.vx < 0 ? gridXOf(shot) <= c.wallGridX : gridXOf(shot) >= c.wallGridX);
        EXPECT_FLOAT_EQ(shot->velocity.x, -c.vx);
        // Exact counts of one, one and zero need the counter to start at zero in each case. The
        // steel shot turns like the others, only its turn is not counted.
        EXPECT_EQ(CounterUtility::getInstance()->reboundCount, c.rebounds);
    }
}

TEST_F(ShotFlightTest, StraightUp_IsTestedAgainstTheRightWallOnly)
{
    startFlight(fullBoard(40, 9, "Nd0"));
    // Half a radius is already beyond the left limit of one radius, yet no wall is reported,
    // because the shot has no leftward speed.
    Bullet* left = loadShot(windowOfGrid(0.5f * radius(), 2.0f * rowUnit()), engine::Vec2(0.0f, 1.0f));
    left->moveStep(PlayWorld::kFrame);
    EXPECT_TRUE(std::find(log_.begin(), log_.end(), "wall") == log_.end());
    // Past the right limit of 18 radii by the same half radius. With no sideways speed the shot is
    // treated as moving right, so here the wall answers.
    Bullet* right = loadShot(windowOfGrid(18.5f * radius(), 2.0f * rowUnit()), engine::Vec2(0.0f, 1.0f));
    right->moveStep(PlayWorld::kFrame);
    EXPECT_EQ(log_.back(), "wall");
}

// Balls of row 2 over a shot climbing in the empty cell (3, 1).
TEST_F(ShotFlightTest, Contacts_InTypeOrderWithinTwoRadiiAndGoldPassesOn)
{
    struct Case {
        const char* what;
        std::vector<std::string> board;
        Log contacts;
    };
    const std::vector<Case> cases{
        {"gold at type 0 then a plain ball at type 1",
         {"No1 No1 No1 Mo0 No2 No1 No1 No1 No1", "  Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0", "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0"},
         {"contact 3,2 type 0", "contact 4,2 type 1"}},
        {"a plain ball at type 0 ends the test",
         {"No1 No1 No1 No2 Mo0 No1 No1 No1 No1", "  Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0", "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0"},
         {"contact 3,2 type 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_ = PlayWorld::resetStage();
        startFlight(c.board);
        log_.clear();
        // Straight up a little past the centre of (3, 1), so that both balls
        // above lie within 2R at once.
        const engine::Vec2 cellCentre = field_->getWindowPositionOf(makeMapCoordinate(3, 1));
        // Starts 0.3 radii above the centre less one sub-step, so the single sub-step ends exactly
        // 0.3 radii above it.
        Bullet* shot =
            loadShot(cellCentre + engine::Vec2(0.0f, 0.3f * radius() - subStep()), engine::Vec2(0.0f, 1.0f));
        shot->moveStep(PlayWorld::kFrame);
        const Log expected = [&] {
            // The cell change is reported before the contacts, as neighbours are looked up from
            // the cell just entered.
            Log all{"enter 3,1"};
            all.insert(all.end(), c.contacts.begin(), c.contacts.end());
            return all;
        }();
        EXPECT_EQ(log_, expected);
    }
}

TEST_F(ShotFlightTest, Contacts_ReachTwoRadiiAndNeverTheLowerNeighbours)
{
    // The right neighbour (2, 1) just within or just beyond 2R; the balls
    // of row 0 lie below within 2R and are never tested.
    for (const auto& [offset, contacts] : std::vector<std::pair<float, Log>>{
             {0.01f, {"enter 1,1", "contact 2,1 type 3"}}, {-0.01f, {"enter 1,1"}}}) {
        SCOPED_TRACE(offset);
        scene_ = PlayWorld::resetStage();
        startFlight({
            "Nd0 Nd0 Nd0 Nd0",
            "  Nd0 Nd0 No2 Nd0",
            "No1 No1 No1 No1",
        });
        log_.clear();
        const engine::Vec2 cellCentre = field_->getWindowPositionOf(makeMapCoordinate(1, 1));
        // The sub-step ends level with the cell's centre, shifted sideways by the offset. The
        // right neighbour is then 2R - 0.01 away, which is a contact, or 2R + 0.01, which is not.
        Bullet* shot = loadShot(cellCentre + engine::Vec2(offset, -subStep()), engine::Vec2(0.0f, 1.0f));
        shot->moveStep(PlayWorld::kFrame);
        EXPECT_EQ(log_, contacts);
    }
}

TEST_F(ShotFlightTest, ShotInAnOccupiedCell_KeepsItsLastEmptyCell)
{
    startFlight({
        "Nd0 Nd0 Nd0",
        "  No1 Nd0 Nd0",
        "Nd0 Nd0 Nd0",
    });
    Bullet* shot = loadShot(field_->getWindowPositionOf(makeMapCoordinate(1, 0)), engine::Vec2(0.0f, 1.0f));
    // Set by hand as the last empty cell. The shot is then moved to end its sub-step at the centre
    // of the occupied cell (0, 1), which must not replace it.
    node_->coordinate = makeMapCoordinate(1, 0);
    shot->setPosition(field_->getWindowPositionOf(makeMapCoordinate(0, 1)) - engine::Vec2(0.0f, subStep()));
    shot->moveStep(PlayWorld::kFrame);
    EXPECT_EQ(node_->coordinate, makeMapCoordinate(1, 0));
}

TEST_F(ShotFlightTest, ShotBesideTheBoard_TakesTheEdgeCellOnlyWhenItIsEmpty)
{
    struct Case {
        const char* what;
        std::vector<std::string> board;
        MapCoordinate expected;
    };
    // Column -1 is brought back to column 0 of the same row. If that cell holds a ball, the shot
    // keeps (2, 0), which is set below as a cell no edge rule would give.
    const std::vector<Case> cases{
        {"empty edge cell", {"  Nd0 Nd0 Nd0", "Nd0 Nd0 Nd0"}, {0, 1}},
        {"occupied edge cell", {"  No2 Nd0 Nd0", "Nd0 Nd0 Nd0"}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_ = PlayWorld::resetStage();
        startFlight(c.board);
        // Half a radius left of the odd row's first cell: column -1.
        Bullet* shot = loadShot(field_->getWindowPositionOf(makeMapCoordinate(0, 1)) - engine::Vec2(1.5f * radius(), subStep()),
                                engine::Vec2(0.0f, 1.0f));
        node_->coordinate = makeMapCoordinate(2, 0);
        shot->moveStep(PlayWorld::kFrame);
        EXPECT_EQ(node_->coordinate, c.expected);
    }
}

TEST_F(ShotFlightTest, Preview_RecordsItsWallPointsAndEndsAtTheTopWithoutRebounds)
{
    startFlight(fullBoard(3, 9, "Nd0"));
    // Never on the launcher, as the aim line makes it.
    const engine::RefPtr<Bullet> preview(
        loadShot(windowOfGrid(4.0f * radius(), 2.0f * rowUnit()), engine::Vec2(-0.909f, 0.416f)));
    // The RefPtr above must already hold the preview, since this removes the launcher's reference.
    preview->removeFromParentAndCleanup(true);
    launcher_->currentBullet = nullptr;
    // Runs the whole flight in one call, without the scheduler, and leaves the preview at the
    // returned end point.
    const engine::Vec2 end = preview->mockMoveStep();

    ASSERT_EQ(launcher_->mockLinePoints.size(), 1u);
    const float bounceGridX =
        field_->convertToGirdSpaceFromLayerSpace(field_->convertToLayerSpaceFromWindowSpace(launcher_->mockLinePoints[0])).x;
    EXPECT_LE(bounceGridX, radius());
    // The recorded point is where the sub-step ended, not the exact wall line, so it may lie
    // beyond the limit by less than one sub-step.
    EXPECT_GT(bounceGridX, radius() - subStep());
    EXPECT_EQ(end, preview->getPosition());
    EXPECT_GT(field_->convertToLayerSpaceFromWindowSpace(end).y + radius(), 3.0f * 3.0f * rowUnit() + 2.0f * rowUnit());
    EXPECT_EQ(CounterUtility::getInstance()->reboundCount, 0);
    EXPECT_TRUE(std::find(log_.begin(), log_.end(), "wall") == log_.end()) << "no reaction but the cell changes";
}

TEST_F(ShotFlightTest, Preview_SlidesPastASteepSideGrazeAndStopsAtAShallowOne)
{
    const std::vector<std::string> board{
        "Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0",
        "  Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0",
        "Nd0 Nd0 Nd0 Nd0 No2 Nd0 Nd0 Nd0 Nd0",
        "  Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0 Nd0",
    };
    // The ratio is sideways speed over upward speed, so 0.3 is the steeper flight. The limit
    // between sliding and stopping lies somewhere from 0.3 to 0.5.
    struct Case {
        float ratio;
        bool isSlid;
    };
    for (const Case& c : std::vector<Case>{{0.3f, true}, {0.5f, false}}) {
        SCOPED_TRACE(c.ratio);
        scene_ = PlayWorld::resetStage();
        startFlight(board);
        const engine::Vec2 velocity = engine::Vec2(c.ratio, 1.0f).getNormalized();
        // In (3, 1), level with the ball of (4, 1) just within 2R to its right.
        Bullet* preview =
            loadShot(field_->getWindowPositionOf(makeMapCoordinate(3, 1)) + engine::Vec2(0.01f, 0.0f), velocity);
        // The checker is called directly, with no move before it to find the cell, so the cell
        // whose neighbours it tests is set here.
        node_->coordinate = makeMapCoordinate(3, 1);
        const engine::Vec2 result = field_->mockHitCheckerWith(preview);
        // A zero vector is the checker's answer for no hit, so the preview flies on; anything else
        // means it stops.
        EXPECT_EQ(result == engine::Vec2(), c.isSlid);
    }
}

}  // namespace
