/*
 * Drives single balls on small boards through their timed effects and checks picture, position,
 * scale, opacity, sound and parent at chosen moments. A board is written as text rows, the last
 * being row 0, and startField builds the field from it; a test then reaches a ball through its
 * logic cell. Ball and cell are separate things, so a ball can go while its cell keeps its name.
 * Deadlines are often bracketed by one check shortly before and one shortly after, which makes the
 * run lengths between checks add up to the moment meant.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/SpriteFrame.h"
#include "play/Ball.h"
#include "play/GameBallLayer.h"
#include "foundation/CounterUtility.h"
#include "play/GameEffectsLayer.h"
#include "play/GameScene.h"

namespace {

using playtest::PlayTest;
using playtest::PlayWorld;

class BallTest : public PlayTest {
protected:
    LogicNode* cellAt(int x, int y) const { return field_->logicMap->getNodeAt(makeMapCoordinate(x, y)); }
    // Null both when the cell holds no ball and when what it holds is not a Ball, since
    // dynamic_cast passes a null pointer through.
    Ball* ballAt(int x, int y) const { return dynamic_cast<Ball*>(cellAt(x, y)->ball); }

    static std::vector<std::string> playedSounds()
    {
        std::vector<std::string> files;
        for (const auto& sound : engine::AudioEngine::getInstance()->getPlayHistory()) {
            files.push_back(sound.file);
        }
        return files;
    }
};

TEST_F(BallTest, Picture_IsTheCellNameWithPngAndBossCellsHaveNone)
{
    startField({"No3 Mo0"});
    ASSERT_NE(ballAt(0, 0)->getSpriteFrame(), nullptr);
    EXPECT_EQ(ballAt(0, 0)->getSpriteFrame()->getName(), "No3.png");
    EXPECT_EQ(ballAt(1, 0)->getSpriteFrame()->getName(), "Mo0.png");

    // This node is never put on the board; it only serves to build a ball from a cell whose kind
    // is set by hand before the ball reads it.
    LogicNode* boss = LogicNode::nodeWithTexture("Dp", 0, field_->logicMap);
    boss->controller->kind = NodeKindBossAnchor;
    Ball* bossBall = Ball::initWithLogicNode(boss, field_);
    EXPECT_EQ(bossBall->getSpriteFrame(), nullptr);
    EXPECT_EQ(boss->ball, bossBall);
    // The test gives up its own references here, the ball's first, while the node it belongs to
    // still exists.
    bossBall->release();
    boss->release();
}

// A gold ball in the lowest row starts its timer with the field: from then
// on every 5 s, fading from the call near 10 s, cleared at the one near 20 s.
TEST_F(BallTest, GoldTimer_FadesFromTenSecondsAndClearsItselfAtTwenty)
{
    startField({
        "  No1 No1 No1",
        "Mo0 Nd0 Nd0",
    });
    Ball* gold = ballAt(0, 0);
    ASSERT_TRUE(gold->goldTimerStarted);
    // The timer already runs, so these further calls must neither restart it nor start a second
    // one; the times checked below would shift if they did.
    gold->goldEnterScreen(23.0f);
    gold->goldEnterScreen(25.0f);

    // The clock at the checks below reads 9.9, 10.1, 15.1, 19.9 and 20.1 s. The two pairs bracket
    // the start of the fade and the clearing.
    PlayWorld::runSeconds(9.9f);
    EXPECT_EQ(gold->getOpacity(), 255);
    EXPECT_TRUE(gold->isScheduled(&Ball::blind));
    PlayWorld::runSeconds(0.2f);
    EXPECT_NEAR(gold->getOpacity(), 255, 1);
    EXPECT_FALSE(gold->isScheduled(&Ball::blind));
    PlayWorld::runSeconds(5.0f);
    // About 5 s into the fade, 83 of 255 steps are gone, roughly a third.
    EXPECT_NEAR(gold->getOpacity(), 172, 1);
    PlayWorld::runSeconds(4.8f);
    EXPECT_EQ(cellAt(0, 0)->name, "Mo0");

    PlayWorld::runSeconds(0.2f);
    EXPECT_EQ(cellAt(0, 0)->name, "Nd0") << "cleared by its own timer";
    EXPECT_TRUE(hud_.goldPoints.empty()) << "a timed-out gold ball pays nothing";
    EXPECT_EQ(CounterUtility::getInstance()->roundScore, 0);
    EXPECT_EQ(field_->logicMap->getCurrentBallNum(), 3) << "the row above holds on its own";
}

TEST_F(BallTest, GoldBallGoneBeforeTwentySeconds_NeverClearsItsCell)
{
    startField({"Mo0 No1"});
    PlayWorld::runSeconds(1.0f);
    // Removes the ball but not its cell's content, so the cell would still be there for a leftover
    // timer to clear. The run ends at 26 s, well past the 20 s mark.
    ballAt(0, 0)->destroy(0.0f);
    PlayWorld::runSeconds(25.0f);
    EXPECT_EQ(cellAt(0, 0)->name, "Mo0");
}

TEST_F(BallTest, Shake_ArrivingDuringAnotherStartsFromHome)
{
    startField({"No1 No1 No1"});
    Ball* ball = ballAt(2, 0);
    const engine::Vec2 home = ball->homePosition;
    // The source cell is the left neighbour of (2, 0), so a push away from it raises x and the
    // later pull lowers it.
    ball->shakeWithMapCoordinate(makeMapCoordinate(1, 0), 0.2f, 6.0f, 0.0f);
    PlayWorld::runSeconds(0.1f);
    EXPECT_GT(ball->getPositionX(), home.x) << "pushed away from its left neighbour";

    ball->unshakeWithMapCoordinate(makeMapCoordinate(1, 0), 0.2f, 6.0f, 0.0f);
    // Checked before a frame runs: the second shake puts the ball home at once. Starting from the
    // half-finished push instead would leave the ball off its place at the end.
    EXPECT_EQ(ball->getPosition(), home);
    EXPECT_NE(ball->getActionByTag(Ball::kShakeTag), nullptr);
    PlayWorld::runSeconds(0.2f);
    EXPECT_NEAR(ball->getPositionX(), home.x - 6.0f, 0.01f) << "pulled toward it";
    // That makes 0.45 s since the second shake, past 0.2 s out and 0.2 s back, so the tagged
    // action has finished and gone.
    PlayWorld::runSeconds(0.25f);
    EXPECT_EQ(ball->getPosition(), home);
    EXPECT_EQ(ball->getActionByTag(Ball::kShakeTag), nullptr);
}

TEST_F(BallTest, Bounce_RisesTenUnitsPer480AndComesBack)
{
    startField({"No1"});
    Ball* ball = ballAt(0, 0);
    const engine::Vec2 home = ball->getPosition();
    ball->reActionShake();
    PlayWorld::runSeconds(0.15f);
    // The rise scales with the window's height: a height of 960 would give 10 * 960 / 480 = 20
    // units.
    const float rise = 10.0f * engine::Director::getInstance()->getWinSize().height / 480.0f;
    EXPECT_NEAR(ball->getPositionY(), home.y + rise, 0.01f);
    PlayWorld::runSeconds(0.31f);
    EXPECT_EQ(ball->getPosition(), home);
    EXPECT_TRUE(playedSounds().empty());
}

TEST_F(BallTest, Drop_BallsOfOneClockSecondFallEquallyLongThenGo)
{
    startField({"No1 No2 No3"});
    // Both references keep the balls readable after they leave the field; the position and opacity
    // below are read from a ball without a parent.
    engine::RefPtr<Ball> first(ballAt(0, 0));
    engine::RefPtr<Ball> second(ballAt(1, 0));
    const float startY = first->getPositionY();
    first->drop(0.0f);
    second->drop(0.0f);
    int firstGone = 0;
    int secondGone = 0;
    for (int frame = 1; frame <= 120 && (!firstGone || !secondGone); ++frame) {
        PlayWorld::runFrames(1);
        // Zero means still falling. The first frame without a parent is stored and then kept, and
        // the loop ends when both are known or after 120 frames.
        firstGone = firstGone ? firstGone : (first->getParent() ? 0 : frame);
        secondGone = secondGone ? secondGone : (second->getParent() ? 0 : frame);
    }
    // At 60 frames a second this allows a fall of about half a second to one and a half; the exact
    // length is left open, only its equality for both balls is fixed.
    EXPECT_GE(firstGone, 30);
    EXPECT_LE(firstGone, 91);
    EXPECT_EQ(firstGone, secondGone);
    EXPECT_NEAR(first->getPositionY(), startY - 100.0f, 0.01f);
    EXPECT_EQ(first->getOpacity(), 0);
}

TEST_F(BallTest, Destroy_RemovesTheBallAfterItsDelay)
{
    startField({"No1 No2"});
    engine::RefPtr<Ball> ball(ballAt(0, 0));
    ball->destroy(0.25f);
    PlayWorld::runSeconds(0.2f);
    // At 0.2 s the delay of 0.25 s is not over and the ball is still a child; at 0.3 s it has
    // left.
    EXPECT_EQ(ball->getParent(), field_);
    PlayWorld::runSeconds(0.1f);
    EXPECT_EQ(ball->getParent(), nullptr);
}

TEST_F(BallTest, FailDrop_TurnsGreyAndStays)
{
    startField({"No1"});
    Ball* ball = ballAt(0, 0);
    ball->failDrop(0.2f);
    PlayWorld::runSeconds(0.35f);
    EXPECT_EQ(ball->getColor(), (engine::Color3B{150, 150, 150}));
    // Unlike drop() and destroy(), this leaves the ball on the field.
    EXPECT_EQ(ball->getParent(), field_);
}

TEST_F(BallTest, ClearBurst_NoneForMinusOneAndOnlyASoundForTheColourfulBall)
{
    startField({"No1 No7"});
    const std::size_t effectsBefore = scene_->effectsLayer->getChildrenCount();
    // The second argument picks the burst: -1 gives neither picture nor sound, 7 gives a sound but
    // no new child on the effects layer.
    ballAt(0, 0)->createClearBoom(0.0f, -1);
    ballAt(1, 0)->createClearBoom(0.1f, 7);
    PlayWorld::runSeconds(0.05f);
    EXPECT_TRUE(playedSounds().empty()) << "after its delay only";
    // Now 0.15 s in, past the 0.1 s delay. The whole list is compared, so a sound from the -1 ball
    // would show up as a second entry.
    PlayWorld::runSeconds(0.1f);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"game_color.mp3"});
    EXPECT_EQ(scene_->effectsLayer->getChildrenCount(), effectsBefore);
}

TEST_F(BallTest, GoldEffect_PaysThroughTheHudAtTheBallsWindowPosition)
{
    startField({"Mo0 No1"});
    ballAt(0, 0)->createGoldEffect(0.1f);
    PlayWorld::runSeconds(0.05f);
    EXPECT_TRUE(hud_.goldPoints.empty());
    PlayWorld::runSeconds(0.1f);
    // Must hold before front() is called, which is undefined on an empty list.
    ASSERT_EQ(hud_.goldPoints.size(), 1u);
    EXPECT_EQ(hud_.goldPoints.front(), field_->getWindowPositionOf(makeMapCoordinate(0, 0)));
}

TEST_F(BallTest, ChangeBall_NewPictureFadesInAndTheOldBallGoes)
{
    startField({"No1 Pr4"});
    engine::RefPtr<Ball> old(ballAt(1, 0));
    LogicNode* plain = LogicNode::nodeWithTexture("No", 4, field_->logicMap);
    // The new node goes into the map first, because changeBall takes the cell to show as its
    // argument and the test looks that cell up again afterwards.
    field_->logicMap->makeNodeAt(makeMapCoordinate(1, 0), plain);
    plain->release();

    Ball::changeBall(old.get(), cellAt(1, 0));

    Ball* fresh = ballAt(1, 0);
    EXPECT_NE(fresh, old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(fresh->getParent(), field_);
    EXPECT_EQ(fresh->getSpriteFrame()->getName(), "No4.png");
    EXPECT_EQ(fresh->getLocalZOrder(), old->getLocalZOrder());
    // The new ball is on the field at once but fully transparent; it reaches 255 within 0.45 s.
    EXPECT_EQ(fresh->getOpacity(), 0);
    PlayWorld::runSeconds(0.45f);
    EXPECT_EQ(fresh->getOpacity(), 255);
}

TEST_F(BallTest, AddNewBall_GrowsFromAThirdOrFromNothingAfterADelay)
{
    startField({"Nd0 Nd0 No1"});
    LogicNode* plain = LogicNode::nodeWithTexture("No", 2, field_->logicMap);
    field_->logicMap->makeNodeAt(makeMapCoordinate(0, 0), plain);
    field_->logicMap->makeNodeAt(makeMapCoordinate(1, 0), plain);
    plain->release();
    // Both balls are built from the cells as the map now holds them, not from the node made above,
    // which the test has already released.
    Ball::addNewBall(cellAt(0, 0), field_);
    Ball::addNewBall(cellAt(1, 0), field_, 0.5f);
    EXPECT_FLOAT_EQ(ballAt(0, 0)->getScale(), 0.3f);
    EXPECT_FLOAT_EQ(ballAt(1, 0)->getScale(), 0.0f);
    // At 0.45 s the first ball is full size while the second is still inside its 0.5 s delay. At
    // 0.95 s the second has had 0.45 s to grow as well.
    PlayWorld::runSeconds(0.45f);
    EXPECT_FLOAT_EQ(ballAt(0, 0)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(ballAt(1, 0)->getScale(), 0.0f);
    PlayWorld::runSeconds(0.5f);
    EXPECT_FLOAT_EQ(ballAt(1, 0)->getScale(), 1.0f);
    EXPECT_EQ(ballAt(0, 0)->getPosition(), field_->getLayerPositionOf(makeMapCoordinate(0, 0)));
}

TEST_F(BallTest, GameWin_HidesTheFriendAndFreesItOnTheEffectsLayer)
{
    startField({"No1 Ky0"});
    Ball* friendBall = ballAt(1, 0);
    const std::size_t effectsBefore = scene_->effectsLayer->getChildrenCount();
    // Takes effect within the call: no frame runs before the ball is found hidden and one child
    // more is counted on the effects layer.
    friendBall->gameWin();
    EXPECT_FALSE(friendBall->isVisible());
    EXPECT_EQ(scene_->effectsLayer->getChildrenCount(), effectsBefore + 1);
}

}  // namespace
